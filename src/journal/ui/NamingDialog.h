#pragma once
// The shape the journal's topic dialog and the scratch pad's page-title
// dialog share: a white button bar (OK, Cancel, Help) over a panel that holds
// one labelled box for a name. OK hands the box's text to the dialog's own
// confirmation and closes only when that stored it; Cancel, Escape and the
// close box close as cancelled, once an OK the user was told "perhaps" of
// is found out (UnsureStoreCheck): found stored, the dialog says so and
// closes as confirmed, the object named as the file holds it; while the
// file cannot be read, the dialog stays with what was typed. F1 and Help
// open the dialog's topic.

#include "journal/NamingDialogRules.h"
#include "schema/ItemTypes.h"
#include "ui/UnsureStoreCheck.h"

#include <QDialog>

class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

class NamingDialog : public QDialog {
    Q_OBJECT
public:
    // What a dialog of this shape names for itself. The labels are literals:
    // the slots keep them.
    struct Setup {
        const char* okLabel;
        const char* cancelLabel;
        const char* helpLabel;
        const char* keyLabel;
        const char* captionKey;  // in the strings data
        const char* labelKey;
        const char* helpTopic;
        int boxLength = 0;
        int widthTwips = 0;
    };

    QFrame* picBtnBar = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnHelp = nullptr;
    QFrame* picContainer = nullptr;

    void accept() override;
    // Every way of leaving without OK comes here.
    void reject() override;

protected:
    NamingDialog(const Setup& setup, QWidget* parent);

    // Stores what the box holds; the rules say what the answer means.
    virtual NamingDialogRules::Confirmation Confirm(const QString& typed) = 0;
    // Records the outcome on the object the dialog names.
    virtual void SetCancelled(bool cancelled) = 0;
    // Names the object as an OK found stored stored it; false for none.
    virtual bool TakeStored() = 0;

    void keyPressEvent(QKeyEvent* event) override;
    // The name the box opens with.
    void ShowName(const QString& name);

    QLabel* m_label = nullptr;
    QLineEdit* m_box = nullptr;
    // The OKs in doubt, found out at every way of closing.
    UnsureStoreCheck m_inDoubt;

private:
    void ShowHelp();
    QString m_helpTopic;
    const char* m_keyLabel;
};

// A naming dialog over one object (a journal topic, a scratch-pad page):
// the box opens with the object's name, the object counts as cancelled
// until a confirmed store, and the rule says what a typed name means.
template <class Item>
class NamingDialogOver : public NamingDialog {
public:
    using Rule = NamingDialogRules::Confirmation (*)(Item&, EditorMode, const QString&,
                                                     NamingDialogRules::UnsureName<Item>*);

protected:
    NamingDialogOver(const Setup& setup, Item& item, QString Item::*name, EditorMode mode, Rule rule, QWidget* parent)
        : NamingDialog(setup, parent)
        , m_item(item)
        , m_mode(mode)
        , m_rule(rule)
    {
        // Any way of closing but a confirmed store counts as cancelling.
        m_item.WasCancelled = true;
        ShowName(m_item.*name);
        m_inDoubt.Follow(m_unsure.action, [this](const UnsureAction::Turned& turned) { m_unsure.Learn(turned); });
    }

    NamingDialogRules::Confirmation Confirm(const QString& typed) override
    {
        return m_rule(m_item, m_mode, typed, &m_unsure);
    }
    void SetCancelled(bool cancelled) override { m_item.WasCancelled = cancelled; }
    bool TakeStored() override { return NamingDialogRules::TakeStored(m_item, m_mode, m_unsure); }

private:
    Item& m_item;
    const EditorMode m_mode;
    const Rule m_rule;
    // An OK told "perhaps", found out at the next OK or as the dialog
    // closes.
    NamingDialogRules::UnsureName<Item> m_unsure;
};
