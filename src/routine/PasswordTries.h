#pragma once
// The password dialog's rule, apart from its widgets: an entry page and a
// "Password Incorrect" page, three tries, Cancel refusing at any time. The
// dialog and the tests drive it with the texts typed.

#include <QString>

class PasswordTries {
public:
    // theStored is the stored form of the password (PasswordHash).
    explicit PasswordTries(const QString& theStored);

    // OK pressed with the text in the entry field. Answers true when the
    // dialog closes; pubIsPasswordGood then holds the outcome.
    bool OkClicked(const QString& typed);
    // Cancel, or the window's close box: refused.
    void CancelClicked();

    static constexpr short MaxStrikes = 3;
    enum : short { EntryPage = 1, IncorrectPage = 2 };

    QString pubPassword;
    bool pubIsPasswordGood = false;
    short pubStrikes = 0;
    bool pubIsAStrike = false;
    short pubCurWizStep = EntryPage;
};
