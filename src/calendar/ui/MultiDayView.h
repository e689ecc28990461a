#pragma once
// The calendar's multi-day view, in one of two modes. The column view shows
// one day in columns, each with a 32-bit key (an objective's id, or the
// routine's) and a caption, and each item in the column of its key. The
// week view shows seven days from a first date, headed by the translated
// day names and short month names, with bands shaded on chosen days and
// a current day: the column last clicked or holding the selection.
//
// An item put into a key that has no column gets a column of its own at the
// end, captioned by the caption source the window gives (its objective's
// title), so no item is lost from view.

#include "calendar/ui/TimeGridView.h"

#include <functional>

class MultiDayView : public TimeGridView {
    Q_OBJECT
public:
    enum class Mode { Columns, Days };
    explicit MultiDayView(Mode mode, QWidget* parent = nullptr);

    // Columns, counted from 1.
    void RemoveAllColumns();
    void AddColumn(qint32 key, const QString& caption);
    int ColumnCount() const { return Grid().ColumnCount(); }
    // The key of a column, 0 for a column that is not there.
    qint32 ColumnKey(int column) const;
    QString ColumnCaption(int column) const;
    void SetItemColumn(int index, qint32 columnKey) override;
    // The key of the column that holds the item, 0 when none does.
    qint32 ItemColumnKey(int index) const;
    using CaptionSource = std::function<QString(qint32 key)>;
    void SetColumnCaptionSource(CaptionSource source) { m_captionSource = std::move(source); }

    // Days.
    // The current day column, from 1, which the header marks: the day of
    // the selected item, wherever a move took it; without one, the column
    // last clicked or the day the window set.
    int CurrentDay() const;
    void SetCurrentDay(int day);
    // Shades a band on a day; the fourth value is kept for the callers that
    // pass it and plays no part.
    void AddBand(int startMinutes, int endMinutes, DayNumber date, int unused, qint32 colour);
    void RemoveAllBands();
    const std::vector<TimeGridBand>& Bands() const { return Grid().Bands(); }

protected:
    int CurrentLane() const override;
    void LaneChosen(int lane) override;

private:
    CaptionSource m_captionSource;
    int m_currentDay = 1;
};
