#include "items/frmMonth.h"

#include "items/cMonthly.h"
#include "services/cTranslator.h"
#include "services/ui/DialogSupport.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

frmMonth::frmMonth(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    pubWasCancelled = false;
    cTranslator words;
    setWindowTitle(words.GetContents(QStringLiteral("frmMonth.Caption")));

    auto* frame = new QGroupBox(this);
    auto* page = new QGridLayout(frame);
    for (int i = 0; i < 31; ++i) {
        btnDays[i] = new QPushButton(QString::number(i + 1), frame);
        btnDays[i]->setAutoDefault(false);
        page->addWidget(btnDays[i], i / 7, i % 7);
    }
    // The last-day button takes the four places after the 31st. Its caption
    // is the text that monthly schedules hold for the last day.
    btnDays[31] = new QPushButton(cMonthly::LastDayText(), frame);
    btnDays[31]->setAutoDefault(false);
    page->addWidget(btnDays[31], 4, 3, 1, 4);
    for (int i = 0; i < 32; ++i)
        connect(btnDays[i], &QPushButton::clicked, this, [this, i] { setChosen(i, !isChosen(i)); });

    btnOK = new QPushButton(words.GetContents(QStringLiteral("btnOK")), this);
    btnCancel = new QPushButton(words.GetContents(QStringLiteral("btnCancel")), this);
    btnAllOn = new QPushButton(words.GetContents(QStringLiteral("frmMonth.btnAllOn")), this);
    btnAllOff = new QPushButton(words.GetContents(QStringLiteral("frmMonth.btnAllOff")), this);
    for (auto* button : {btnOK, btnCancel, btnAllOn, btnAllOff})
        button->setAutoDefault(false);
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

    connect(btnAllOn, &QPushButton::clicked, this, [this] {
        for (int i = 0; i < 32; ++i)
            setChosen(i, true);
    });
    connect(btnAllOff, &QPushButton::clicked, this, [this] {
        for (int i = 0; i < 32; ++i)
            setChosen(i, false);
    });
    connect(btnOK, &QPushButton::clicked, this, [this] {
        pubWasCancelled = false;
        hide();
    });
    connect(btnCancel, &QPushButton::clicked, this, &frmMonth::reject);
}

void frmMonth::reject()
{
    pubWasCancelled = true;
    hide();
}

// The underline is what marks a chosen day; bold goes with it.
bool frmMonth::isChosen(int index) const { return btnDays[index]->font().underline(); }

void frmMonth::setChosen(int index, bool chosen)
{
    QFont font = btnDays[index]->font();
    font.setUnderline(chosen);
    font.setBold(chosen);
    btnDays[index]->setFont(font);
}

void frmMonth::setDays(const std::array<bool, 32>& days)
{
    for (int i = 0; i < 32; ++i)
        setChosen(i, days[i]);
}

std::array<bool, 32> frmMonth::days() const
{
    std::array<bool, 32> result{};
    for (int i = 0; i < 32; ++i)
        result[i] = isChosen(i);
    return result;
}

namespace {

class frmMonthPicker : public MonthPicker {
public:
    bool Pick(std::array<bool, 32>& days) override { return DialogSupport::PickDays<frmMonth>(days); }
};

} // namespace

void InstallMonthPicker()
{
    static frmMonthPicker picker;
    MonthPicker::install(&picker);
}
