#pragma once
// The edition-5 texts in the rich text (Qt's HTML) that the journal and the
// scratch pad store: a plain text escaped and split into paragraphs, and an
// RTF text reduced to its words and line breaks first. Qt reads no RTF.

#include <QString>

namespace Edition5RichText {

// Each line of the plain text as one paragraph; "<", "&" and the like show
// as typed. An empty text gives one empty paragraph.
QString FromPlainText(const QString& plain);
// The paragraphs of the plain text added after the rich text's own.
QString AppendParagraphs(const QString& rich, const QString& plain);
// The words of an RTF text with its line breaks: groups of fonts, colours,
// styles and other destinations dropped, control words dropped, escaped
// characters and \'hh code-page 1252 characters taken as they read.
QString RtfToPlainText(const QString& rtf);
// Whether a text is RTF (it begins "{\rtf").
bool IsRtf(const QString& text);

} // namespace Edition5RichText
