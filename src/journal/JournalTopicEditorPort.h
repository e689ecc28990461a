#pragma once
// The topic dialog as cJournalTopic::Add and cJournalTopic::Edit reach it:
// the program installs frmJournalTopic, tests a script. The dialog sets
// WasCancelled true as it opens; only a confirmation whose store succeeded
// sets it false, so Cancel, Escape and the close box count as cancelled.

#include "platform/Port.h"
#include "schema/ItemTypes.h"

class cJournalTopic;

class JournalTopicEditorPort : public Port<JournalTopicEditorPort> {
public:
    virtual ~JournalTopicEditorPort() = default;
    // Shows the dialog modally on the topic; returns when it has closed.
    virtual void Show(cJournalTopic& topic, EditorMode mode) = 0;
};
