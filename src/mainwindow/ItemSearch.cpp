/*
 * Searches one database for a term, kind by kind, and turns the rows into hits the search pane can
 * show. Run opens the file, makes one LIKE pattern and goes through the kinds in enum order; each
 * kind's query fills a group, which is handed to the caller before the next kind is read. For
 * goals, events and enhancements the row ids are kept beside the hits, so that hits with the same
 * text can afterwards be given their parent's text. Journal entries have no title of their own, so
 * theirs is put together from date and topic.
 */
#include "mainwindow/ItemSearch.h"

#include "items/ItemKinds.h"
#include "journal/DefaultJournalName.h"
#include "items/TreeNodeKey.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/FeedbackPort.h"
#include "schema/ItemTypes.h"
#include "services/modFuncs.h"

#include <QHash>
#include <QList>
#include <QStringList>

namespace ItemSearch {

namespace {

// The term as a LIKE pattern with "\" as its escape character: found
// anywhere, each of its characters standing for itself.
QString containing(const QString& term)
{
    // The backslash is escaped too, or one typed by the user would swallow the character after it.
    // "50%" becomes "%50\%%": the outer two are wildcards, the inner one is a plain percent sign.
    QString escaped;
    for (const QChar c : term) {
        if (c == u'\\' || c == u'%' || c == u'_')
            escaped += u'\\';
        escaped += c;
    }
    return u'%' + escaped + u'%';
}

// The text without its leading and trailing blanks; line breaks stay, as
// the result shows the whole field.
QString trimBlanks(const QString& text)
{
    // The second loop stops at first, so a text of blanks alone ends with first equal to last and
    // gives an empty result.
    qsizetype first = 0, last = text.size();
    while (first < last && text.at(first) == u' ')
        ++first;
    while (last > first && text.at(last - 1) == u' ')
        --last;
    return text.mid(first, last - first);
}

// This table and the two after it are indexed by Kind, so their entries must stay in the order of
// the enum; a kind added there needs an entry in each.
const char* const kGroupKeys[KindCount] = {"H0Obj",     "H0Goal",     "H0Task",      "H0Appointment",
                                            "H0Creed",   "H0Question", "H0Stimulant", "H0Journal"};
const char* const kTextKeys[KindCount] = {
    "mdiMain.btnSearch.ObjectivesFound", "mdiMain.btnSearch.GoalsFound",     "mdiMain.btnSearch.TasksFound",
    "mdiMain.btnSearch.AppointmentsFound", "mdiMain.btnSearch.CreedsFound",  "mdiMain.btnSearch.QuestionsFound",
    "mdiMain.btnSearch.StimulantsFound", "mdiMain.btnSearch.JournalEntriesFound"};
const char* const kIconKeys[KindCount] = {"obj_search",   "goal_search",     "task_search",      "app_search",
                                           "creed_search", "question_search", "stimulant_search", "journal_search"};

// The journal titles' topic names and first name of the searched file.
struct JournalNames {
    QHash<qint32, QString> topics;
    QString defaultName;
};

JournalNames journalNames(db::Database& d, const Request& r)
{
    JournalNames names;
    // A file without the table gives an empty map instead of a failing query; entries that name a
    // topic are then treated like those whose topic is gone.
    if (d.hasTable(QStringLiteral("JournalTopics"))) {
        db::Query q(d, QStringLiteral("SELECT Id, Topic FROM JournalTopics"));
        while (q.next())
            names.topics.insert(q.toInt(0), q.text(1));
    }
    // An import file's own first name replaces the routine user's, but only where its Preferences
    // table has the field; otherwise the routine's name stays.
    QString first = r.RoutineFirstName;
    if (r.FileType == 2 && d.hasField(QStringLiteral("Preferences"), QStringLiteral("First")))
        first = d.scalar(QStringLiteral("SELECT First FROM Preferences")).toString();
    names.defaultName = DefaultJournalName(first);
    return names;
}

// The text of each item's parent, for the items of `ids` in `table`
// (Goals, Events or Enhancements): a goal's parent goal, an event's or a
// success item's goal or event. One query for all of them.
QHash<qint32, QString> parentTexts(db::Database& d, const QString& table, const QList<qint32>& ids)
{
    // The ids go into the SQL as text because their number varies; being integers, they need no
    // quoting.
    QStringList list;
    for (const qint32 id : ids)
        list << QString::number(id);
    // Goals can only lie under goals, so their parent needs no type. For the other tables
    // ParentType picks the table to look in: 1 and 2 lead to Goals, 3 and 4 to Events, and any
    // other value gives NULL.
    const QString parent =
        table == QLatin1String("Goals")
            ? QStringLiteral("(SELECT p.Title FROM Goals p WHERE p.Id = c.ParentId)")
            : QStringLiteral("CASE WHEN c.ParentType IN (1, 2) THEN (SELECT p.Title FROM Goals p WHERE p.Id = c.ParentId)"
                             " WHEN c.ParentType IN (3, 4) THEN (SELECT p.Event FROM Events p WHERE p.Id = c.ParentId)"
                             " END");
    QHash<qint32, QString> texts;
    // Rows with ParentId 0 are left out, so a lookup of their id in the result gives an empty
    // text.
    db::Query q(d, QStringLiteral("SELECT c.Id, %1 FROM %2 c WHERE c.ParentId > 0 AND c.Id IN (%3)")
                       .arg(parent, table, list.join(u',')));
    while (q.next())
        texts.insert(q.toInt(0), trimBlanks(q.text(1)));
    return texts;
}

// Hits of one group that read the same are told apart by their parents'
// texts: "Walk (Health)", "Walk (Dog)". A hit without a parent keeps its
// own text.
void nameTwinsParents(db::Database& d, const QString& table, std::vector<Hit>& hits, const std::vector<qint32>& ids)
{
    // Counts how often each exact text occurs. Both later loops rely on these counts, which are
    // not changed when a hit is renamed.
    QHash<QString, int> seen;
    for (const Hit& hit : hits)
        ++seen[hit.Text];
    // hits and ids run in parallel: ids[i] must be the row of hits[i], which is why Run adds to
    // both in the same step.
    QList<qint32> twins;
    for (size_t i = 0; i < hits.size(); ++i)
        if (seen.value(hits[i].Text) > 1)
            twins << ids[i];
    // Without this return the query would be run with an empty id list.
    if (twins.isEmpty())
        return;
    const QHash<qint32, QString> parents = parentTexts(d, table, twins);
    // With "Walk", "Walk" and "Read", only the first two have a count above 1. If their parents
    // are "Health" and "Dog" they become "Walk (Health)" and "Walk (Dog)". Each text is looked up
    // before it is changed, and two with the same parent still read the same.
    for (size_t i = 0; i < hits.size(); ++i) {
        const QString parent = parents.value(ids[i]);
        if (seen.value(hits[i].Text) > 1 && !parent.isEmpty())
            hits[i].Text += QStringLiteral(" (") + parent + u')';
    }
}

} // namespace

void Run(const Request& r, const std::function<void(const Group&)>& found)
{
    db::Database d = db::Database::open(r.FileName);
    // The escape character named here must be the one containing() puts in.
    const QString like = QStringLiteral(" LIKE ? ESCAPE '\\'");
    const QString pattern = containing(r.Term);
    // The archive colour takes precedence over the item's own.
    const auto colour = [&](bool archived, qint32 own) { return archived ? r.ColorArchived : own; };

    for (int k = 0; k < KindCount; ++k) {
        if (!r.Scope[size_t(k)])
            continue;
        const Kind kind = Kind(k);
        Group group{kind, QLatin1String(kGroupKeys[k]), QLatin1String(kTextKeys[k]), QLatin1String(kIconKeys[k]), {}};
        std::vector<qint32> ids;  // the row of each hit
        QString table;            // the table the hits come from
        switch (kind) {
        case Objectives:
        case Goals: {
            // Objectives and goals share a table and differ only in whether ParentId is 0 or above
            // it. The ORs stand in parentheses because AND binds tighter; without them a match in
            // Notes would bring in rows of the other kind.
            QString sql = QStringLiteral("SELECT Id, Title, Status, IsArchived, ItemColor FROM Goals WHERE ")
                          + (kind == Objectives ? QStringLiteral("ParentId = 0") : QStringLiteral("ParentId > 0"))
                          + QStringLiteral(" AND (Title") + like + QStringLiteral(" OR Goal") + like
                          + QStringLiteral(" OR Notes") + like + QStringLiteral(" OR Benefits") + like
                          + QStringLiteral(" OR Reasons") + like + QStringLiteral(") ORDER BY ")
                          + (kind == Objectives ? QStringLiteral("ADate, Id") : QStringLiteral("Title, Id"));
            // One pattern for each of the five placeholders; a further searched column needs a
            // further one here.
            db::Query q(d, sql, {pattern, pattern, pattern, pattern, pattern});
            table = QStringLiteral("Goals");
            while (q.next()) {
                const bool archived = q.toBool(3);
                ids.push_back(q.toInt(0));
                group.Hits.push_back({TreeNodeKey::Of(TreeNodeLetter::Goal, q.toInt(0)), q.text(1),
                                      ItemKinds::IconKey(kind == Objectives ? ItemTypeCode::Objective : ItemTypeCode::Goal, short(q.toInt(2)), archived),
                                      colour(archived, q.toInt(4))});
            }
            break;
        }
        case Tasks:
        case Appointments: {
            // EventStyle is the first placeholder, so the kind comes before the two patterns.
            db::Query q(d,
                        QStringLiteral("SELECT Id, Event, Status, IsArchived, ItemColor FROM Events WHERE EventStyle = ?"
                                       " AND (Event")
                            + like + QStringLiteral(" OR Notes") + like + QStringLiteral(") ORDER BY Id"),
                        {kind == Tasks ? ItemTypeCode::Task : ItemTypeCode::Appointment, pattern, pattern});
            table = QStringLiteral("Events");
            while (q.next()) {
                const bool archived = q.toBool(3);
                ids.push_back(q.toInt(0));
                group.Hits.push_back({TreeNodeKey::Of(ItemKinds::LetterOf(kind == Tasks ? ItemTypeCode::Task : ItemTypeCode::Appointment),
                                                     q.toInt(0)),
                                      trimBlanks(q.text(1)),
                                      ItemKinds::IconKey(kind == Tasks ? ItemTypeCode::Task : ItemTypeCode::Appointment, short(q.toInt(2)), archived),
                                      colour(archived, q.toInt(4))});
            }
            break;
        }
        case Creeds:
        case Questions:
        case Stimulants: {
            // The three kinds share the Enhancements table; this code selects the rows and also
            // gives the hits their key letter and icon.
            const int type = kind == Creeds      ? ItemTypeCode::Creed
                             : kind == Questions ? ItemTypeCode::Question
                                                 : ItemTypeCode::Stimulant;
            db::Query q(d,
                        QStringLiteral("SELECT Id, Enhancement, Status, IsArchived, ItemColor FROM Enhancements"
                                       " WHERE EnhancementType = ? AND Enhancement")
                            + like + QStringLiteral(" ORDER BY Id"),
                        {type, pattern});
            table = QStringLiteral("Enhancements");
            while (q.next()) {
                const bool archived = q.toBool(3);
                ids.push_back(q.toInt(0));
                group.Hits.push_back({TreeNodeKey::Of(ItemKinds::LetterOf(short(type)), q.toInt(0)),
                                      trimBlanks(q.text(1)), ItemKinds::IconKey(short(type), short(q.toInt(2)), archived),
                                      colour(archived, q.toInt(4))});
            }
            break;
        }
        case JournalEntries: {
            // Read once before the loop, so that the entries need no topic query of their own.
            const JournalNames names = journalNames(d, r);
            db::Query q(d,
                        QStringLiteral("SELECT Id, EntryDate, JournalTopicId FROM Journal WHERE Contents") + like
                            + QStringLiteral(" ORDER BY EntryDate, Id"),
                        {pattern});
            while (q.next()) {
                const qint32 topicId = q.toInt(2);
                QString topic;
                // A topic id of 0 or less means that the entry belongs to the default journal.
                if (topicId > 0) {
                    const auto found = names.topics.constFind(topicId);
                    if (found == names.topics.cend())
                        FeedbackPort::current().beep();  // the topic is gone; the entry is still listed
                    else
                        topic = *found;
                } else {
                    topic = names.defaultName;
                }
                // With "Topic:" as TopicText and a topic "Health" the title is the short date
                // followed by " - Topic: Health". If the topic is gone, nothing follows the label.
                const QString title = trimBlanks(modFuncs::FormatShortDate(DayNumber(q.toInt(1)))) + QStringLiteral(" - ")
                                      + trimBlanks(r.TopicText) + u' ' + trimBlanks(topic);
                // The query reads neither a colour nor an archive mark, so the colour is fixed at
                // 0.
                group.Hits.push_back({TreeNodeKey::Of(TreeNodeLetter::JournalEntry, q.toInt(0)), title,
                                      QStringLiteral("journal"), 0});
            }
            break;
        }
        // The loop ends before this value; the case only completes the switch over the enum.
        case KindCount: break;
        }
        // The journal case leaves table empty, so its hits keep equal titles and its unfilled ids
        // are never indexed.
        if (!table.isEmpty())
            nameTwinsParents(d, table, group.Hits, ids);
        // Called while the database is still open and before the next kind is queried.
        if (!group.Hits.empty())
            found(group);
    }
}

} // namespace ItemSearch
