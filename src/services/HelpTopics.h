#pragma once
// Help topics: HTML pages in the help folder beside the program, addressed
// by paths such as "Vantrel6/Welcome.htm" and opened in the user's browser.

#include <QString>

namespace HelpTopics {

// The page of a topic in the help folder: ProgramState::current().HelpFilePath when it names
// a folder, else the folder "help" beside the file it names (beside the
// program when it is not set).
QString PagePath(const QString& topic);

// Opens the topic's page; a page that is not there, or one that no program
// could be started to show, is named in a message.
void Show(const QString& topic);

} // namespace HelpTopics
