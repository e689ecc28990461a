#pragma once
// A routine for the windows that show an item's report (the reports window
// and the item viewer): goals and enhancements with attachments, recurring
// events with and without performance tracking and their recorded
// contributions, the selection set as a click sets it, a media port that
// records what is played, a shell that records what is opened and a
// contribution dialog answered by script.

#include "items/EngineFixture.h"

#include "items/ContributionDialogPort.h"
#include "items/ContributionEntry.h"
#include "items/cOccurrence.h"
#include "platform/MediaTestPort.h"
#include "reports/ReportDocument.h"
#include "reports/frmReport.h"
#include "selection/cCurItem.h"
#include "services/cWindow.h"
#include "testsupport/RecordingMedia.h"
#include "testsupport/RoutineBuilder.h"

#include <QFile>
#include <memory>
#include <optional>
#include <vector>

namespace itemreporttest {

using namespace enginetest;

// The contribution dialog as a user answers it: the date and amount on
// OK, stored through the caller, nothing on Cancel.
class ScriptedContributionDialog : public ContributionDialogPort {
public:
    bool Show(cOccurrence& occurrence, EditorMode mode, DayNumber, const Store& store) override
    {
        modes.push_back(mode);
        if (!answer)
            return false;
        cOccurrence confirmed = occurrence;
        ContributionEntry::Confirm(confirmed, answer->first, answer->second);
        if (!store(confirmed))
            return false;
        occurrence = confirmed;
        return true;
    }
    std::optional<std::pair<DayNumber, float>> answer;
    std::vector<EditorMode> modes;
};

class ItemReportRoutine : public EngineRoutine {
protected:
    void SetUp() override
    {
        EngineRoutine::SetUp();
        m_preferences = cRoutine::instance();
        cRoutine::instance().SoundFilesAutoPlay = cRoutine::instance().VideoFilesAutoPlay = false;
        for (const char* name : {"song.wav", "clip.mp4", "notes.txt"}) {
            QFile f(tmp.file(QString::fromLatin1(name)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        sound = tmp.file(QStringLiteral("song.wav"));
        video = tmp.file(QStringLiteral("clip.mp4"));
        Select(0, 0);
    }
    void TearDown() override
    {
        static_cast<RoutinePreferences&>(cRoutine::instance()) = m_preferences;
        Select(0, 0);
        EngineRoutine::TearDown();
    }

    int Goal(int parentId, const QString& sound = {}, const QString& video = {}, const QString& link = {})
    {
        return RoutineBuilder::AddGoal(file, {.title = QStringLiteral("Health"),
                                              .text = QStringLiteral("Run a marathon"), .parentId = parentId,
                                              .status = ItemStatus::Active,
                                              .more = {{QStringLiteral("Sound"), sound},
                                                       {QStringLiteral("Video"), video},
                                                       {QStringLiteral("Link"), link}}});
    }
    int Enhancement(short type, const QString& sound = {})
    {
        return RoutineBuilder::AddEnhancement(file, type, {.text = QStringLiteral("I can"), .parentId = 0,
                                                           .parentType = 0, .status = ItemStatus::Active,
                                                           .more = {{QStringLiteral("Sound"), sound}}});
    }
    int SingleTask()
    {
        return RoutineBuilder::AddTask(file, {.text = QStringLiteral("Stretch"), .parentId = 0, .parentType = 0,
                                              .status = ItemStatus::Active, .recurring = false});
    }
    // A recurring event whose recurrence row tracks performance or not.
    int Recurring(short style, bool tracked)
    {
        const int id = AddEvent(style, QStringLiteral("Swim"));
        RoutineBuilder::AddRecurrence(file, {.eventId = id, .tracked = tracked, .contributionStyle = 2});
        return id;
    }
    int Recorded(int eventId, DayNumber date, double actual)
    {
        return RoutineBuilder::AddOccurrence(file, {.eventId = eventId, .style = ItemTypeCode::Task, .orig = date,
                                                    .date = date, .sDate = date, .status = ItemStatus::Completed,
                                                    .tracked = true, .made = true, .actual = actual});
    }

    void Select(qint32 type, qint32 id)
    {
        cCurItem& item = cCurItem::instance();
        item.SetFileName(file);
        item.SetFiletype(1);
        item.SetId(id);
        item.SetCurType(type);
        item.Sound.clear();
        item.Video.clear();
        item.Link.clear();
        item.Load();
    }

    // The first row from row 2 with a kind and id; 0 for none.
    static int RowOf(const ReportDocument& d, qint32 kind, qint32 id)
    {
        for (int r = 2; r <= d.RowCount(); ++r)
            if (d.Row(r).Kind == kind && d.Row(r).ItemId == id)
                return r;
        return 0;
    }
    int OccurrenceCount()
    {
        db::Database db = db::Database::open(file);
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM Occurrences")).toInt();
    }

    QString sound, video;
    RecordingMedia media;
    MediaTestPort::Override mediaInstalled{media};
    RecordingShellPort shell;
    ScriptedContributionDialog dialog;
    ContributionDialogPort::Override dialogInstalled{dialog};

private:
    RoutinePreferences m_preferences;
};

// The reports window over that routine: loaded with a report type and an
// item, and closed with the window registry emptied between tests.
class ReportWindowRoutine : public ItemReportRoutine {
protected:
    void SetUp() override
    {
        ItemReportRoutine::SetUp();
        cWindow::instance().reset();
    }
    void TearDown() override
    {
        window.reset();
        cWindow::instance().reset();
        ItemReportRoutine::TearDown();
    }

    frmReport& Loaded(qint32 type, qint32 itemId = 0, qint32 itemType = 0)
    {
        window = std::make_unique<frmReport>();
        window->pubReportType = type;
        window->pubItemId = itemId;
        window->pubItemType = itemType;
        window->resize(900, 600);
        window->Load();
        return *window;
    }

    std::unique_ptr<frmReport> window;
};

} // namespace itemreporttest
