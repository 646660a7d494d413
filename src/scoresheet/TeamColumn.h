#pragma once

#include "scoresheet/logic/Tally.h"
#include "ui/Colours.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

// One team's column of the score sheet: its name box, the running lists of its scores and bags with their
// captions, its total score and bags, and the entry of a game's score and bags with their captions. The sheet
// makes it twice, for the left and the right team, and speaks to each by its side, as the tally does.
class TeamColumn {
    Q_DECLARE_TR_FUNCTIONS(ScoreSheetPanel)
public:
    explicit TeamColumn(ScoreSheet::Side side);

    // The column's controls on the frame, made in steps: the sheet takes each step for both teams in turn, so
    // that its controls stand, and are read, in the designed order.
    void addName(QWidget *frame);
    void addLists(QWidget *frame);
    void addListCaptions(QWidget *frame);
    void addTotals(QWidget *frame);
    void addEntryCaptions(QWidget *frame);
    void addEntry(QWidget *frame);

    ScoreSheet::Side side() const { return m_side; }
    // The team's colour: its name box, and the square beside the standings while it leads.
    Colours::Role colour() const;
    // Whatever the user calls the team.
    QString name() const;
    QString enteredScore() const;
    QString enteredBags() const;

    QLineEdit *nameBox() const { return m_name; }
    QComboBox *bagsPicker() const { return m_bags; }
    QLabel *bagsCaption() const { return m_bagsCaption; }
    QList<QPlainTextEdit *> lists() const { return {m_scoreList, m_bagsList}; }
    // The totals row, and the entry row that lies over it while a game is entered.
    QList<QWidget *> totals() const;
    QList<QWidget *> entryBoxes() const;
    QList<QWidget *> entryCaptions() const;

    // The bag choices offered as the entry opens, none picked.
    void offerBags(const QStringList &choices);
    void appendScoreLine(const QString &line);
    void appendBagsLine(const QString &line);
    void showTotals(const ScoreSheet::Tally &tally);
    // The entered score emptied and the bag choices gone, as the entry closes.
    void clearEntry();
    // Every control and caption named after the team, as its name box reads now.
    void updateAccessibleNames();

private:
    ScoreSheet::Side m_side;
    QLineEdit *m_name = nullptr;
    QPlainTextEdit *m_scoreList = nullptr;
    QPlainTextEdit *m_bagsList = nullptr;
    QLabel *m_scoreListCaption = nullptr;
    QLabel *m_bagsListCaption = nullptr;
    QLineEdit *m_totalScore = nullptr;
    QLineEdit *m_totalBags = nullptr;
    QLabel *m_scoreCaption = nullptr;
    QLabel *m_bagsCaption = nullptr;
    QLineEdit *m_score = nullptr;
    QComboBox *m_bags = nullptr;
};
