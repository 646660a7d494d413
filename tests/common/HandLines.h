#pragma once

// The tests' one copy of the game's data: tests/catalogue/hand-lines.txt, written down from the hand tables apart
// from the program's code, compiled into each test program that asks for it (HAND_LINES of bidtally_add_qtest),
// so that no path has to open, on Linux or under Wine.
//
// One line per hand, "version<TAB>index<TAB>listed row<TAB>copied line": the versions in the selector's order,
// the lines of a version together, its indexes 0, 1, 2, ... in row order; the listed row as the hand list shows
// it ("12. Copy Cat"); the copied line as a copy puts it on the clipboard, "Hand " + listed row + directions.
// A line that breaks this form is a problem, named with its line number: a test program that reads the file
// checks problems() first (in its initTestCase), so that none of its tests runs on a broken file.

#include <QFile>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <optional>

namespace HandLines {

struct Version {
    QString name;
    QStringList rows;  // as the hand list shows them, in row order
    QStringList lines; // as a copy of each row puts it on the clipboard

    int count() const { return int(rows.size()); }
    // The copied line of a row: empty where the version has no such row, which no expected text is.
    QString line(int row) const { return lines.value(row); }
    // The part of a row's line after "Hand " and the listed row: the hand's directions (".  Bid and play ...").
    QString directions(int row) const { return line(row).mid(5 + rows.value(row).size()); }
};

struct File {
    QList<Version> versions;
    QStringList problems;
};

inline const QString resourcePath = QStringLiteral(":/tests/hand-lines.txt");

inline File read()
{
    File file;
    QFile source(resourcePath);
    if (!source.open(QIODevice::ReadOnly)) {
        file.problems
            << QStringLiteral("hand-lines.txt: cannot read %1 (is HAND_LINES set for this test?)").arg(resourcePath);
        return file;
    }
    QStringList lines = QString::fromUtf8(source.readAll()).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    QStringList seen;
    int nextIndex = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &text = lines.at(i);
        const auto problem = [&](const QString &what) {
            file.problems << QStringLiteral("hand-lines.txt line %1: %2: %3").arg(i + 1).arg(what, text);
        };
        // A carriage return is a problem of its own; the line is read on without it.
        if (text.contains(QLatin1Char('\r')))
            problem(QStringLiteral("a carriage return (the file's lines end in LF alone)"));
        const QStringList fields = QString(text).remove(QLatin1Char('\r')).split(QLatin1Char('\t'));
        if (fields.size() != 4 || fields.contains(QString())) {
            problem(QStringLiteral("not four fields, version, index, listed row and copied line"));
            continue;
        }
        const QString &name = fields.at(0);
        const QString &row = fields.at(2);
        const QString &line = fields.at(3);
        if (seen.isEmpty() || seen.last() != name) {
            if (seen.contains(name)) {
                problem(QStringLiteral("the lines of %1 are not together").arg(name));
                continue;
            }
            seen << name;
            file.versions.append({name, {}, {}});
            nextIndex = 0;
        }
        Version &version = file.versions.last();
        bool isNumber = false;
        const int index = fields.at(1).toInt(&isNumber);
        if (!isNumber || index != nextIndex) {
            problem(QStringLiteral("the index of %1's next row is %2").arg(name).arg(nextIndex));
            // Counted on from this line's own index: a lost line is one problem, not one for each line after it.
            nextIndex = isNumber ? index + 1 : nextIndex + 1;
            continue;
        }
        ++nextIndex;
        const QString start = QStringLiteral("Hand ") + row;
        if (!line.startsWith(start) || line.size() == start.size()) {
            problem(QStringLiteral("the copied line is not \"%1\" and the directions").arg(start));
            continue;
        }
        version.rows << row;
        version.lines << line;
    }
    if (file.versions.isEmpty() && file.problems.isEmpty())
        file.problems << QStringLiteral("hand-lines.txt holds no hand");
    return file;
}

// The file as read once for the whole test program.
inline const File &file()
{
    static const File once = read();
    return once;
}

inline const QList<Version> &versions()
{
    return file().versions;
}

inline const QStringList &problems()
{
    return file().problems;
}

// The first problems, for a test's failure message.
inline QString problemReport()
{
    constexpr qsizetype shown = 5;
    QString report = problems().mid(0, shown).join(QLatin1Char('\n'));
    if (problems().size() > shown)
        report += QStringLiteral("\n... and %1 more").arg(problems().size() - shown);
    return report;
}

inline QStringList names()
{
    QStringList all;
    for (const Version &version : versions())
        all << version.name;
    return all;
}

// The version of that name, if the file has one.
inline std::optional<Version> find(const QString &name)
{
    for (const Version &version : versions()) {
        if (version.name == name)
            return version;
    }
    return std::nullopt;
}

// The version with the most hands (the first of them) and the one with the fewest.
inline Version largest()
{
    const auto at = std::max_element(versions().cbegin(), versions().cend(),
                                     [](const Version &a, const Version &b) { return a.count() < b.count(); });
    return at == versions().cend() ? Version() : *at;
}

inline Version smallest()
{
    const auto at = std::min_element(versions().cbegin(), versions().cend(),
                                     [](const Version &a, const Version &b) { return a.count() < b.count(); });
    return at == versions().cend() ? Version() : *at;
}

// The hand count that a version's name gives ("<N> Hand", "<name> (<N> Hand)"), if it gives one.
inline std::optional<int> statedCount(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^(?:([1-9][0-9]*) Hand|.+ \\(([1-9][0-9]*) Hand\\))$"));
    const QRegularExpressionMatch match = pattern.match(name);
    if (!match.hasMatch())
        return std::nullopt;
    return (match.captured(1) + match.captured(2)).toInt();
}

} // namespace HandLines
