// The report styles page of the preferences dialog: the working copy of
// the ten report areas, the controls that edit the current area and the
// sample report drawn from the copy.

#include "options/frmOptions.h"

#include "ui/ColorButton.h"
#include "options/FontChoicePort.h"
#include "options/OptionsLists.h"
#include "options/ui/ReportStyleGrid.h"
#include "platform/ColorPickerPort.h"
#include "platform/FeedbackPort.h"
#include "reports/ReportDocument.h"
#include "ui/ReportLayout.h"
#include "ui/ReportPainter.h"
#include "services/ProgramState.h"
#include "services/cKVError.h"
#include "services/cTranslator.h"
#include "services/modFuncs.h"
#include "ui/ComboFill.h"
#include "ui/BgrColor.h"

#include <QComboBox>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

// The reports' own pen for a border code, so the preview frames an area
// as a report does.
QPen FramePen(qint16 style, qint32 color)
{
    static const ReportDocument empty;
    static const ReportLayout layout(empty);
    return ReportPainter(layout).FramePen(style, color);
}

void FillCombo(QComboBox& combo, const std::vector<OptionsListEntry>& entries, const char* traceLabel)
{
    const QSignalBlocker quiet(combo);
    combo.clear();
    Trap(traceLabel, [&] {
        cTranslator t;
        for (const OptionsListEntry& entry : entries)
            combo.addItem(OptionsLists::TextOf(entry, t), entry.Code);
    });
    combo.setCurrentIndex(-1);
}

} // namespace

void frmOptions::LoadReportAreaCombo()
{
    FillCombo(*cboReportArea, OptionsLists::ReportAreas(), "frmReportOptions - LoadReportAreaCombo");
    const QSignalBlocker quiet(cboReportArea);
    cboReportArea->setCurrentIndex(modFuncs::FindIndex(pubCurArea, *cboReportArea));
}

void frmOptions::LoadBorderStyleCombo()
{
    FillCombo(*cboBorderStyle, OptionsLists::BorderStyles(), "frmReportOptions - LoadBorderStyleCombo");
}

void frmOptions::ShowCurrentFontSettings()
{
    const bool area = pubCurArea != ReportStyles::None;
    for (QWidget* control : std::initializer_list<QWidget*>{btnFont, cboBorderStyle, ctBorderColor, ctBackColor})
        control->setEnabled(area);
    if (!area)
        return;
    // Showing the area's values is no change of them.
    const ReportAreaStyle& style = pubStyles[pubCurArea];
    const QSignalBlocker quietStyle(cboBorderStyle);
    const QSignalBlocker quietBorder(ctBorderColor);
    const QSignalBlocker quietBack(ctBackColor);
    cboBorderStyle->setCurrentIndex(modFuncs::FindIndex(style.BorderStyle, *cboBorderStyle));
    ctBorderColor->setColor(style.BorderColor);
    ctBackColor->setColor(style.BackColor);
}

QString frmOptions::SampleDate()
{
    return modFuncs::FormatShortDate(ProgramState::current().TodayDate, QStringLiteral("ddd. MMM. dd, yyyy"));
}

void frmOptions::RedrawReport()
{
    cTranslator t;
    std::vector<ReportStyleGrid::Frame> frames;
    for (const ReportStyles::Sample& sample : ReportStyles::Samples()) {
        const ReportAreaStyle& style = pubStyles[sample.Area];
        QTableWidgetItem* cell = ssReport->Cell(sample.Column, sample.Row);
        QFont font(style.Font);
        if (style.Size > 0)
            font.setPointSize(style.Size);
        font.setBold(style.Bold);
        font.setItalic(style.Italic);
        font.setUnderline(style.Underline);
        cell->setFont(font);
        // The goal's text shows in black whatever its colour: the reports
        // colour an item's text by its state.
        cell->setForeground(sample.Area == ReportStyles::Goal ? QColor(Qt::black) : ColorFromBgr(style.Color));
        cell->setBackground(ColorFromBgr(style.BackColor));
        const Qt::Alignment across = sample.RightAligned ? Qt::AlignRight : Qt::AlignLeft;
        cell->setTextAlignment(across | (sample.Wrapped ? Qt::AlignTop : Qt::AlignVCenter));
        // The sample names the routine's items by its own terms.
        QString text = sample.TextKey ? t.GetTranslatedContents(QString::fromLatin1(sample.TextKey))
                       : sample.Area == ReportStyles::DateData ? SampleDate()
                                                               : QStringLiteral("10");
        // A wrapped text is never cut; the others hold 100 characters.
        if (!sample.Wrapped)
            text.truncate(100);
        cell->setText(text);
        frames.push_back({sample.Column, sample.Row, sample.LastColumn, sample.FrameLastRow,
                          FramePen(style.BorderStyle, style.BorderColor)});
    }
    for (int row : {2, 4, 6, 9, 11, 13})
        ssReport->FitRowToText(row);
    ssReport->SetFrames(std::move(frames));
}

void frmOptions::StyleChanged(void (*change)(ReportAreaStyle&, qint32), qint32 value)
{
    if (pubCurArea == ReportStyles::None)
        FeedbackPort::current().beep();
    else
        change(pubStyles[pubCurArea], value);
    RedrawReport();
}

void frmOptions::ReportCellClicked(int column, int row)
{
    pubCurArea = ReportStyles::AreaAt(column, row);
    // The list holds the areas at the positions of their codes.
    cboReportArea->setCurrentIndex(pubCurArea);
    ShowCurrentFontSettings();
}

void frmOptions::ChooseFont()
{
    if (pubCurArea == ReportStyles::None)
        return;
    ReportAreaStyle& style = pubStyles[pubCurArea];
    FontChoice font{style.Font, double(style.Size), style.Bold, style.Italic, style.Underline};
    if (!FontChoicePort::current().Choose(font))
        return;
    // The font dialog has no colour of its own; the text colour follows.
    ColorPickerPort& picker = ColorPickerPort::current();
    picker.CurrentColor = style.Color;
    const qint32 color = picker.Show() ? picker.CurrentColor : style.Color;
    style.Font = font.Family;
    style.Size = ReportStyles::RoundedPoints(font.Size);
    style.Bold = font.Bold;
    style.Italic = font.Italic;
    style.Underline = font.Underline;
    style.Color = color;
    RedrawReport();
}
