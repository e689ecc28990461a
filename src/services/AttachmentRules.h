#pragma once
// What an editor's attachment rows do, without their controls: the title
// and filter of each row's file dialog, the filter in Qt's form, the
// folder the dialog opens in, the path a chosen file gives, and the test
// of an attachment (a picture previewed, a link opened, a sound or video
// played one at a time). The enhancement, task, appointment, occurrence
// and goal editors share them through AttachmentRow (editors/ui).

#include <QString>
#include <functional>
#include <optional>

enum class AttachmentKind { Image, Sound, Video, Link };

namespace AttachmentRules {

// The longest path an attachment field holds.
constexpr int MaxPathLength = 255;

// The row's dialog title ("Image Attachment", "Sound Attachment", "Video
// Attachment", "Link"); fixed texts, not translated.
QString Title(AttachmentKind kind);
// The row's filter in the form "Description (*.a;*.b)|*.a;*.b": for sounds
// and videos the routine's own (soundOrVideoFilter) unless it is blank.
QString Filter(AttachmentKind kind, const QString& soundOrVideoFilter = QString());

// A filter of "description|patterns" pairs in Qt's form: each pair as
// "description (pattern pattern)", pairs joined by ";;". A text without "|"
// (or a last part without its pair) is patterns alone. Patterns are split
// at ";" and blanks, and "*.*" becomes "*", which on Linux also takes
// names without a dot.
QString QtFilter(const QString& filter);

// The folder the dialog opens in: the folder of the file the box names,
// when it exists, else the row's default folder.
QString FirstFolder(const QString& boxText, const QString& defaultFolder);

// Runs the row's file dialog (FileDialogPort) and answers the box's new
// text: the chosen folder and name joined with "/". None when the user
// cancelled, and none, after a message, when the path is longer than the
// field holds; the box then keeps its text.
std::optional<QString> Choose(AttachmentKind kind, const QString& boxText, const QString& filter,
                              const QString& defaultFolder);

// What a test did.
enum class TestOutcome { Nothing, Previewed, Opened, Played };

// Tests the attachment the box names (trimmed). A blank box or a path to
// no existing file does nothing, without a message. A picture goes to
// preview; a link is opened with its program (modFuncs::OpenDocument,
// which refuses programs with a message); a sound, and a video unless
// useExternalVideoPlayer, plays through MediaTestPort: "Close", the file,
// "Play". A video with useExternalVideoPlayer is opened like a link.
TestOutcome Test(AttachmentKind kind, const QString& boxText, bool useExternalVideoPlayer,
                 const std::function<void(const QString&)>& preview);

// Ends any sound or video a test still plays; editors call it on OK and
// on Cancel.
void StopPlayback();

} // namespace AttachmentRules
