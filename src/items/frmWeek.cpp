#include "items/frmWeek.h"

#include "items/cWeekly.h"
#include "services/cTranslator.h"
#include "services/ui/DialogSupport.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

frmWeek::frmWeek(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    pubWasCancelled = false;
    cTranslator words;
    setWindowTitle(words.GetContents(QStringLiteral("frmWeek.Caption")));

    static const char* const dayKeys[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    auto* frame = new QGroupBox(this);
    auto* dayColumn = new QVBoxLayout(frame);
    for (int i = 0; i < 7; ++i) {
        chkDays[i] = new QCheckBox(words.GetContents(QString::fromLatin1(dayKeys[i])), frame);
        dayColumn->addWidget(chkDays[i]);
    }

    btnOK = new QPushButton(words.GetContents(QStringLiteral("btnOK")), this);
    btnCancel = new QPushButton(words.GetContents(QStringLiteral("btnCancel")), this);
    btnAllOn = new QPushButton(words.GetContents(QStringLiteral("frmWeek.btnAllOn")), this);
    btnAllOff = new QPushButton(words.GetContents(QStringLiteral("frmWeek.btnAllOff")), this);
    btnOK->setDefault(true);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    buttons->addStretch();
    buttons->addWidget(btnAllOn);
    buttons->addWidget(btnAllOff);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(btnAllOn, &QPushButton::clicked, this, [this] { setAll(true); });
    connect(btnAllOff, &QPushButton::clicked, this, [this] { setAll(false); });
    connect(btnOK, &QPushButton::clicked, this, [this] {
        pubWasCancelled = false;
        hide();
    });
    // Esc and the close box cancel, as the Cancel button does.
    connect(btnCancel, &QPushButton::clicked, this, &frmWeek::reject);
}

void frmWeek::reject()
{
    pubWasCancelled = true;
    hide();
}

void frmWeek::setAll(bool on)
{
    for (auto* box : chkDays)
        box->setChecked(on);
}

void frmWeek::setDays(const std::array<bool, 7>& days)
{
    for (int i = 0; i < 7; ++i)
        chkDays[i]->setChecked(days[i]);
}

std::array<bool, 7> frmWeek::days() const
{
    std::array<bool, 7> result{};
    for (int i = 0; i < 7; ++i)
        result[i] = chkDays[i]->isChecked();
    return result;
}

namespace {

class frmWeekPicker : public WeekPicker {
public:
    bool Pick(std::array<bool, 7>& days) override { return DialogSupport::PickDays<frmWeek>(days); }
};

} // namespace

void InstallWeekPicker()
{
    static frmWeekPicker picker;
    WeekPicker::install(&picker);
}
