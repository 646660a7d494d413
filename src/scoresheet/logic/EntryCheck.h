#pragma once

#include <QCoreApplication>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <variant>

namespace ScoreSheet {

// The translation context of the score sheet's own texts.
class Texts {
    Q_DECLARE_TR_FUNCTIONS(ScoreSheet)
};

// What the user typed for one game: the two team names, the two scores and the two bag choices.
struct EntryTexts {
    QString leftName, rightName, scoreLeft, bagsLeft, scoreRight, bagsRight;
};

// One game's checked values.
struct GameScores {
    int scoreLeft = 0;
    int bagsLeft = 0;
    int scoreRight = 0;
    int bagsRight = 0;
};

// The message of the first check that failed; exclamation: shown with the exclamation icon, else no icon.
struct CheckFailure {
    QString message;
    bool exclamation = false;
};

using CheckResult = std::variant<GameScores, CheckFailure>;

// Runs the entry checks in order: the first failing check, or the game with the checked values.
CheckResult checkEntry(const EntryTexts &entry, const QLocale &locale = QLocale());

QStringList bagChoices();  // "0".."9" in every locale
QString errorTitle();      // "Error"
QString confirmTitle();    // "Check your Scores!"
QString confirmQuestion(); // "Please be sure these scores are correct.  There's no way ..."

} // namespace ScoreSheet
