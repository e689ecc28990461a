// A picture of the journal window for a person to look at, in a routine made
// as a new user would, with two topics and entries on several days of the
// month: JournalWindowShot <journal.png>. Run it under Xvfb to see the
// window as shown.

#include "journal/cJournal.h"
#include "journal/cJournalTopic.h"
#include "journal/frmJournal.h"
#include "routine/cRoutine.h"
#include "services/ProgramState.h"
#include "services/cWindow.h"
#include "testsupport/StandInPorts.h"
#include "testsupport/TemplateRoutine.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <cstdio>

namespace {

// The two forms of the text are stored as given and neither is derived from the other, so the
// caller has to pass html and plain text that say the same.
void addEntry(const QString& routine, DayNumber day, qint32 topic, const QString& html, const QString& text)
{
    cJournal entry;
    // The defaults come first so that the values assigned below stand.
    entry.SetDefaults();
    entry.FileName = routine;
    entry.EntryDate = day;
    entry.JournalTopicId = topic;
    entry.FContents = html;
    entry.Contents = text;
    entry.AddToDatabase();
}

// The id returned is what addEntry takes as its topic, so a topic has to be added before its
// entries.
qint32 addTopic(const QString& routine, const QString& name)
{
    cJournalTopic topic;
    topic.SetDefaults();
    topic.FileName = routine;
    topic.Topic = name;
    // Parent type 10 is the one that TopicPicture shows as a free topic.
    topic.ParentType = 10;
    topic.AddToDatabase();
    return topic.Id;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    StandInPorts ports;
    // The arguments are counted after QApplication is made, because it takes out the options it
    // knows, such as -platform. What is left at argv[1] is then the picture's path.
    if (argc < 2) {
        std::fprintf(stderr, "usage: JournalWindowShot <journal.png>\n");
        return 2;
    }
    // The folder and the routine in it are removed when main returns, after the window has been
    // deleted.
    QTemporaryDir folder;
    const QString routine = OpenNewUsersRoutine(folder.path());
    const DayNumber today = ProgramState::current().TodayDate;
    const qint32 health = addTopic(routine, QStringLiteral("Health and fitness"));
    const qint32 work = addTopic(routine, QStringLiteral("Work"));
    // Day numbers count single days, so taking off the day of the month and adding 1 gives the
    // first: on the 12th, today - 12 + 1.
    const DayNumber monthStart = today - Days::ToDate(today).day() + 1;
    // The numbers are offsets from the first of the month, so the entries fall on the 3rd, 6th and
    // 10th.
    for (int day : {2, 5, 9})
        addEntry(routine, monthStart + day, work, QStringLiteral("<p>Planned the week.</p>"),
                 QStringLiteral("Planned the week."));
    addEntry(routine, today, health,
             QStringLiteral("<p>Ran <b>5 km</b> before breakfast.</p>"), QStringLiteral("Ran 5 km before breakfast."));
    // A small picture the entry holds, as the journal's Paste stores one.
    QImage sunrise(120, 60, QImage::Format_RGB32);
    // With 60 rows and 120 columns green runs from 140 to 199 and blue from 60 to 179, so no
    // colour passes 255.
    for (int y = 0; y < sunrise.height(); ++y)
        for (int x = 0; x < sunrise.width(); ++x)
            sunrise.setPixelColor(x, y, QColor(255, 140 + y, 60 + x));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    sunrise.save(&buffer, "PNG");
    // Topic 0 is the default journal. The PNG goes into the html as base64 in place of %1, so the
    // entry needs no picture file beside it.
    addEntry(routine, today, 0,
             QStringLiteral("<p><b>A good day.</b></p><p>Finished the <i>quarterly</i> report and called "
                            "<span style=\"color:#0000c0\">Mum</span>.</p>"
                            "<table border=\"1\" cellpadding=\"4\" cellspacing=\"0\"><tr><th>Run</th><th>Time</th></tr>"
                            "<tr><td>5 km</td><td>27:40</td></tr><tr><td>10 km</td><td>58:05</td></tr></table>"
                            "<p>The sunrise on the way: <img src=\"data:image/png;base64,%1\"></p>")
                 .arg(QString::fromLatin1(png.toBase64())),
             QStringLiteral("A good day.\nFinished the quarterly report and called Mum."));
    // The date is set before the window is made, so that it opens on the day that has entries.
    ProgramState::current().JournalCurrentDate = today;

    auto* window = new frmJournal;
    window->resize(1180, 720);
    window->show();
    window->Load();
    bool saved = false;
    // The timer can fire only inside app.exec() below, which gives the window 700 ms to load and
    // paint. The lambda holds saved, window and app by reference, and they live on because main is
    // still waiting in exec.
    QTimer::singleShot(700, [&] {
        saved = window->grab().save(QString::fromLocal8Bit(argv[1]));
        std::printf("%s %s\n", saved ? "saved" : "FAILED", argv[1]);
        app.quit();
    });
    app.exec();
    // The window goes first, while the window list and the routine's name it may still use are in
    // place.
    delete window;
    cWindow::instance().reset();
    cRoutine::instance().FileName.clear();
    return saved ? 0 : 1;
}
