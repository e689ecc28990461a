#pragma once
// The coach pane's body: the panel with its picture and its four sections
// (getting started, the daily checklist with today's marks, the sample
// import files, the resources), each under a header button that opens and
// closes it, and the "Show Coach on Startup" box below. The panel scrolls
// when the open sections do not fit. The side panel keeps the section
// flags and the setting flag; the pane draws from them.

#include "mainwindow/CoachLayout.h"

#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <map>
#include <utility>

class QAbstractButton;
class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QScrollArea;
class QToolButton;
class MainWindowPort;
class cTranslator;
struct SidePanelState;

class CoachPane : public QWidget {
    Q_OBJECT
public:
    // Fills the pane picCoach (its body, and the box below it). The main
    // window redraws the coach; showAbout runs the About command.
    CoachPane(QFrame& picCoach, MainWindowPort& window, SidePanelState& state, std::function<void()> showAbout);

    // DrawCoach: the sections from the panel's flags, the marks from the
    // checklist's tests, the first step's caption and the PM step by the
    // kind of day TodayDate is.
    void Draw();
    // The redraw after the side panel's layout has settled: the marks of
    // the last tests are kept, since resizing changes none of them, unless
    // the routine has closed or TodayDate has changed since they were
    // taken.
    void DrawAfterLayout();
    // Drops the marks of the last tests, once the routine has closed.
    void ForgetMarks() { m_marksTaken = false; }
    // Captions by button (group and index), for a pane not built yet: the
    // panel keeps them and the pane takes them when it is built.
    using Captions = std::map<std::pair<CoachLayout::Group, int>, QString>;
    static void Translate(cTranslator& t, Captions& captions);
    static void ApplyTerms(cTranslator& t, Captions& captions);
    void SetCaptions(const Captions& captions);
    // The buttons' captions (the samples' with the routine's terms).
    void Translate(cTranslator& t);
    // The samples' captions again, with the routine's terms.
    void ApplyTerms(cTranslator& t);

    // The clicks, as the buttons run them.
    void HeaderClick(int index);
    void ChecklistClick(int index);
    void SampleClick(int index);
    void ResourceClick(int index);
    void ShowCoachClick();

    QAbstractButton* Button(CoachLayout::Group group, int index) const;
    // The names of the buttons shown, top to bottom ("btnCoachDC(0)").
    QStringList ShownButtons() const;
    // Whether a checklist step shows its done mark.
    bool IsMarkedDone(int index) const;

    QScrollArea* scroll = nullptr;
    QWidget* picCoachPanel = nullptr;
    QLabel* picture = nullptr;
    QCheckBox* chkShowCoach = nullptr;
    std::array<QToolButton*, 4> btnCoachHeader{};
    std::array<QPushButton*, 1> btnCoachGS{};
    std::array<QPushButton*, 6> btnCoachDC{};
    std::array<QPushButton*, 6> btnCoachSam{};
    std::array<QPushButton*, 3> btnCoachRes{};

private:
    QPushButton* makeButton(CoachLayout::Group group, int index);
    // The sections' buttons placed from the panel's flags, with the
    // marks of the last tests.
    void placeSections(bool weekendDay);
    void setEnabledStates(bool weekendDay);

    void draw(bool runTests);

    MainWindowPort& m_window;
    SidePanelState& m_state;
    std::function<void()> m_showAbout;
    std::array<bool, 6> m_marks{};
    // What the marks were taken for.
    bool m_marksTaken = false;
    QString m_marksFile;
    DayNumber m_marksDay = 0;
};
