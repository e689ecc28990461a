#pragma once
// The look of a window's button bar: a white strip across the top of the
// window with a raised edge, as the viewers, editors and graph windows show.

class QFrame;

void StyleAsButtonBar(QFrame& bar);
