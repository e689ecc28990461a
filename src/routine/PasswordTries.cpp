#include "routine/PasswordTries.h"

#include "services/PasswordHash.h"

PasswordTries::PasswordTries(const QString& theStored) : pubPassword(theStored) {}

bool PasswordTries::OkClicked(const QString& typed)
{
    if (pubStrikes == MaxStrikes) {
        pubIsPasswordGood = false;
        return true;
    }
    if (pubIsAStrike) {
        pubCurWizStep = EntryPage;
        pubIsAStrike = false;
        return false;
    }
    // The stored form is a hash of the case-folded text, so the comparison
    // ignores case; a stored value that cannot be read never matches.
    if (PasswordHash::Check(typed, pubPassword)) {
        pubIsPasswordGood = true;
        return true;
    }
    ++pubStrikes;
    pubIsAStrike = true;
    pubCurWizStep = IncorrectPage;
    return false;
}

void PasswordTries::CancelClicked()
{
    pubIsPasswordGood = false;
}
