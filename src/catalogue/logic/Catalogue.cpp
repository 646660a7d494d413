/*
 * Holds the hand tables of the five versions as constant data and answers lookups on them by
 * version name and row. The tables store source texts only; text() translates them at each call,
 * so results follow the translators installed at that moment. versionIndex turns a version name
 * into a position in versions, findHand adds the row check and gives directions and handText one
 * entry, and handList walks a whole table. Nothing is kept between calls, so they can come in any
 * order. A name or row that matches nothing gives an empty result, not an error.
 */
#include "catalogue/logic/Catalogue.h"

#include <QCoreApplication>

#include <array>
#include <span>

namespace Catalogue {
namespace {

// One row of a version's table. Both members point at string literals, which live as long as the
// program, so a Hand can be copied or pointed to without any question of ownership. They hold
// untranslated source text and must pass through text() before they are shown.
struct Hand {
    // The number is part of the literal and is not derived from the row, so the two have to be
    // kept in step by hand: row 0 carries "1. " and row 11 of "12 Hand" carries "12. ". Inserting
    // a hand in the middle means renumbering the literals after it.
    const char *listText;
    // Begins with a full stop in every table. directions() returns it with that full stop
    // included, so a caller that wants the bare sentence has to strip it.
    const char *directions;
};

// Ties a version's name to its table. The span is a view: the hands stay in the arrays below,
// which have static storage, so a pointer taken through it stays valid for the whole run.
struct Version {
    // Source text of the name. Callers hold the translated form, so versionIndex compares against
    // text(name) and not against this literal.
    const char *name;
    // Takes its length from the array it is built from, so a table can gain or lose a row with no
    // count to update; the bound in findHand and the reserve in handList follow.
    std::span<const Hand> hands;
};

// "12 Hand"
constexpr Hand twelve[] = {
    {QT_TRANSLATE_NOOP("Catalogue", "1. Regular"), QT_TRANSLATE_NOOP("Catalogue", ".  Bid and play normally.")},
    {QT_TRANSLATE_NOOP("Catalogue", "2. Mirrors"),
     QT_TRANSLATE_NOOP("Catalogue", ".  Bid the number of spades in your hand.")},
    {QT_TRANSLATE_NOOP("Catalogue", "3. Suicide"),
     QT_TRANSLATE_NOOP("Catalogue", ".  1 Partner must bid nil, first bidding partner must decide for the team.")},
    {QT_TRANSLATE_NOOP("Catalogue", "4. Faces"),
     QT_TRANSLATE_NOOP("Catalogue", ".  Each player bids the number of face cards in their hand (Jacks, Queens and "
                                    "Kings).  Don't bid 10's or Aces.")},
    {QT_TRANSLATE_NOOP("Catalogue", "5. Pressure"),
     QT_TRANSLATE_NOOP("Catalogue",
                       ".  Bid and play regular EXCEPT...  trump MUST be played when you run out of a suit.")},
    {QT_TRANSLATE_NOOP("Catalogue", "6. Plague"),
     QT_TRANSLATE_NOOP("Catalogue",
                       ".  Player with the 2 of spades in their hand MUST bid two, all others bid regular.")},
    {QT_TRANSLATE_NOOP("Catalogue", "7. Insane"),
     QT_TRANSLATE_NOOP(
         "Catalogue",
         ".  One player from each team bids nil while the other MUST bid the number of spades in their hand.")},
    {QT_TRANSLATE_NOOP("Catalogue", "8. Homicide"),
     QT_TRANSLATE_NOOP(
         "Catalogue",
         ".  Minimum bid is 2, last bidder must make the total bid equal to 14.  2nd bidder may bid nil (but not 1).")},
    {QT_TRANSLATE_NOOP("Catalogue", "9. Reverse Mirrors"),
     QT_TRANSLATE_NOOP("Catalogue", ".  Each player bids the number of diamonds in their hand.")},
    {QT_TRANSLATE_NOOP("Catalogue", "10. Bag 'em Pard"), QT_TRANSLATE_NOOP("Catalogue", ".  Each player bids one.")},
    {QT_TRANSLATE_NOOP("Catalogue", "11. Kiss of Death"), QT_TRANSLATE_NOOP("Catalogue", ".  Each player bids four.")},
    {QT_TRANSLATE_NOOP("Catalogue", "12. Copy Cat"),
     QT_TRANSLATE_NOOP("Catalogue", ".  Each player bids what the first player bids.")},
};

// "15 Hand"
constexpr Hand fifteen[] = {
    {QT_TRANSLATE_NOOP("Catalogue", "1. Regular"), QT_TRANSLATE_NOOP("Catalogue", ".  Bid and play normally.")},
    {QT_TRANSLATE_NOOP("Catalogue", "2. Mirrors"),
     QT_TRANSLATE_NOOP("Catalogue", ".  Bid only the number of spades in your hand.")},
    {QT_TRANSLATE_NOOP("Catalogue", "3. Suicide"),
     QT_TRANSLATE_NOOP("Catalogue", ".  1 Partner must bid nil, first bidding partner must decide for the team.")},
    {QT_TRANSLATE_NOOP("Catalogue", "4. Pressure"),
     QT_TRANSLATE_NOOP("Catalogue",
                       ".  Bid and play regular EXCEPT...  trump MUST be played when you run out of a suit.")},
    {QT_TRANSLATE_NOOP("Catalogue", "5. Plague"),
     QT_TRANSLATE_NOOP("Catalogue",
                       ".  Player with the 2 of spades in their hand MUST bid two, all others bid regular.")},
    {QT_TRANSLATE_NOOP("Catalogue", "6. Copy Cat"),
     QT_TRANSLATE_NOOP("Catalogue", ".  Each player bids what the first player bids.")},
    {QT_TRANSLATE_NOOP("Catalogue", "7. Insane"),
     QT_TRANSLATE_NOOP(
         "Catalogue",
         ".  One player from each team bids nil while the other MUST bid the number of spades in their hand.")},
    {QT_TRANSLATE_NOOP("Catalogue", "8. Bag 'em Pard"), QT_TRANSLATE_NOOP("Catalogue", ".  Each Player bids one.")},
    {QT_TRANSLATE_NOOP("Catalogue", "9. Nil"), QT_TRANSLATE_NOOP("Catalogue", ". All players must bid regular nil.")},
    {QT_TRANSLATE_NOOP("Catalogue", "10. Faces"),
     QT_TRANSLATE_NOOP("Catalogue", ".  Each player bids the number of face cards in their hand (Jacks, Queens and "
                                    "Kings).  Don't bid 10's or Aces.")},
    {QT_TRANSLATE_NOOP("Catalogue", "11. Double Nil"),
     QT_TRANSLATE_NOOP("Catalogue", ".  All players must bid Double Nil.")},
    {QT_TRANSLATE_NOOP("Catalogue", "12. Homicide"),
     QT_TRANSLATE_NOOP(
         "Catalogue",
         ".  Minimum bid is 2, last bidder must make the total bid equal to 14.  2nd bidder may bid nil (but not 1).")},
    {QT_TRANSLATE_NOOP("Catalogue", "13. Kiss of Death"), QT_TRANSLATE_NOOP("Catalogue", ".  Each player bids 4.")},
    {QT_TRANSLATE_NOOP("Catalogue", "14. Reverse Mirrors"),
     QT_TRANSLATE_NOOP("Catalogue", ".  Each player bids the number of diamonds in their hand.")},
    {QT_TRANSLATE_NOOP("Catalogue", "15. Progressive"),
     QT_TRANSLATE_NOOP("Catalogue", ".  Each player bids 1 more than the last bidder.")},
};

// "22 Hand"
constexpr Hand twentyTwo[] = {
    {QT_TRANSLATE_NOOP("Catalogue", "1. Regular"), QT_TRANSLATE_NOOP("Catalogue", ".  Bid and play normally.")},
    {QT_TRANSLATE_NOOP("Catalogue", "2. Mirrors"),
     QT_TRANSLATE_NOOP("Catalogue", ".  Bid the number of spades in your hand.")},
    {QT_TRANSLATE_NOOP("Catalogue", "3. Suicide"),
     QT_TRANSLATE_NOOP("Catalogue", ".  One partner must bid nil, first bidding partner must decide for the team.")},
    {QT_TRANSLATE_NOOP("Catalogue", "4. Pressure"),
     QT_TRANSLATE_NOOP("Catalogue", ".  Regular spades, but you MUST trump when you run out of a suit.")},
    {QT_TRANSLATE_NOOP("Catalogue", "5. Double Nil"),
     QT_TRANSLATE_NOOP("Catalogue", ".  One person per team must bid double nil.  You may discuss the bid.")},
    {QT_TRANSLATE_NOOP("Catalogue", "6. Homicide"),
     QT_TRANSLATE_NOOP(
         "Catalogue", ".  Minimum bid is 2.  Last bidder must make bid equal 14.  2nd bidder may bid nil, but not 1.")},
    {QT_TRANSLATE_NOOP("Catalogue", "7. Bag 'em Pard"), QT_TRANSLATE_NOOP("Catalogue", ".  Everyone bids 1.")},
    {QT_TRANSLATE_NOOP("Catalogue", "8. Insane"),
     QT_TRANSLATE_NOOP("Catalogue",
                       ".  One partner bids nil, the other partner bids the number of spades in their hand.")},
    {QT_TRANSLATE_NOOP("Catalogue", "9. Nil for All"), QT_TRANSLATE_NOOP("Catalogue", ".  Everyone must bid nil.")},
    {QT_TRANSLATE_NOOP("Catalogue", "10. Double Nil"),
     QT_TRANSLATE_NOOP("Catalogue", ".  Everyone must bid Double Nil.")},
    {QT_TRANSLATE_NOOP("Catalogue", "11. Kiss of Death"), QT_TRANSLATE_NOOP("Catalogue", ".  Everyone bids 4.")},
    {QT_TRANSLATE_NOOP("Catalogue", "12. Faces"),
     QT_TRANSLATE_NOOP("Catalogue",
                       ".  Bid ONLY the number of Jacks, Queens and Kings in your hand.  Do not bid 10's or Aces.")},
    {QT_TRANSLATE_NOOP("Catalogue", "13. Reverse Mirrors"),
     QT_TRANSLATE_NOOP("Catalogue", ".  Bid the number of Diamonds in your hand.")},
    {QT_TRANSLATE_NOOP("Catalogue", "14. Plague"),
     QT_TRANSLATE_NOOP("Catalogue", ".  The holder of only 2 spades must bid 2.  Everyone else bids normally.")},
    {QT_TRANSLATE_NOOP("Catalogue", "15. Crazy"),
     QT_TRANSLATE_NOOP("Catalogue", ".  The holder of the Ace of spades bids 9, the rest bid Nil.")},
    {QT_TRANSLATE_NOOP("Catalogue", "16. Back Seat"),
     QT_TRANSLATE_NOOP("Catalogue", ".  You must bid what your partner bids.  You cannot bid 1.")},
    {QT_TRANSLATE_NOOP("Catalogue", "17. All in a Row"),
     QT_TRANSLATE_NOOP("Catalogue",
                       ".  First bidder bids 1, second bidder bids 2, third bidder bids 3, last bidder bids 4.")},
    {QT_TRANSLATE_NOOP("Catalogue", "18. Copy Cat"),
     QT_TRANSLATE_NOOP("Catalogue", ".  All must bid the same as the first bidder.")},
    {QT_TRANSLATE_NOOP("Catalogue", "19. Nil / Double Nil"),
     QT_TRANSLATE_NOOP("Catalogue", ".  One partner bid Double Nil, the other partner bids Nil.")},
    {QT_TRANSLATE_NOOP("Catalogue", "20. Niner"),
     QT_TRANSLATE_NOOP("Catalogue", ".  Whoever has the 9 of spades bids 9, the rest must bid Nil.")},
    {QT_TRANSLATE_NOOP("Catalogue", "21. Ladders"),
     QT_TRANSLATE_NOOP("Catalogue", ".  You must bid 1 more than the bidder before you.")},
    {QT_TRANSLATE_NOOP("Catalogue", "22. 2 of Duruvi"),
     QT_TRANSLATE_NOOP("Catalogue", ".  Whoever has the 2 of spades must bid 2.  Everyone else bids normally.")},
};

// "45 Hand"
constexpr Hand fortyFive[] = {
    {QT_TRANSLATE_NOOP("Catalogue", "1. Regular"), QT_TRANSLATE_NOOP("Catalogue", ".  Bid and play normally.")},
    {QT_TRANSLATE_NOOP("Catalogue", "2. Mirrors"),
     QT_TRANSLATE_NOOP("Catalogue", ".  Bid only the number of spades in your hand.")},
    {QT_TRANSLATE_NOOP("Catalogue", "3. Suicide"), QT_TRANSLATE_NOOP("Catalogue", ".  One partner must bid nil.")},
    {QT_TRANSLATE_NOOP("Catalogue", "4. Pressure"),
     QT_TRANSLATE_NOOP("Catalogue", ".  You MUST trump if you run out of the suit being played.")},
    {QT_TRANSLATE_NOOP("Catalogue", "5. Double Nil"),
     QT_TRANSLATE_NOOP("Catalogue", ".  One player must bid Double Nil.")},
    {QT_TRANSLATE_NOOP("Catalogue", "6. Homicide"),
     QT_TRANSLATE_NOOP(
         "Catalogue",
         ".  Minimum bid is 2.  Last bidder must make total bid equal 14.  2nd bidder may bid nil, but not 1.")},
    {QT_TRANSLATE_NOOP("Catalogue", "7. Bag 'em Pard"), QT_TRANSLATE_NOOP("Catalogue", ".  Everyone must bid 1.")},
    {QT_TRANSLATE_NOOP("Catalogue", "8. Insane"),
     QT_TRANSLATE_NOOP("Catalogue",
                       ".  One partner must bid Nil, the other bids the number of diamonds in their hand.")},
    {QT_TRANSLATE_NOOP("Catalogue", "9. Nil for All"), QT_TRANSLATE_NOOP("Catalogue", ".  Everyone must bid Nil.")},
    {QT_TRANSLATE_NOOP("Catalogue", "10. Double Nil"),
     QT_TRANSLATE_NOOP("Catalogue", ".  Everyone must bid Double Nil.")},
    {QT_TRANSLATE_NOOP("Catalogue", "11. Kiss of Death"), QT_TRANSLATE_NOOP("Catalogue", ".  Everyone must bid 4.")},
    {QT_TRANSLATE_NOOP("Catalogue", "12. Faces"),
     QT_TRANSLATE_NOOP("Catalogue",
                       ".  Bid the number of Jacks, Queens and Kings in your hand.  Do not bid 10's or Aces.")},
    {QT_TRANSLATE_NOOP("Catalogue", "13. Reverse Mirrors"),
     QT_TRANSLATE_NOOP("Catalogue", ".  Bid the number of diamonds in your hand.")},
    {QT_TRANSLATE_NOOP("Catalogue", "14. 2 of Duruvi"),
     QT_TRANSLATE_NOOP("Catalogue", ".  Player with the 2 of spades bids 2,the rest bid normally.")},
    {QT_TRANSLATE_NOOP("Catalogue", "15. Accident / Crazy"),
     QT_TRANSLATE_NOOP("Catalogue", ".  Player with the Ace of spades bids 9, the rest must bid Nil.")},
    {QT_TRANSLATE_NOOP("Catalogue", "16. Backseat / Reflections"),
     QT_TRANSLATE_NOOP("Catalogue", ".  You must bid what your partner bids.")},
    {QT_TRANSLATE_NOOP("Catalogue", "17. All in a Row"),
     QT_TRANSLATE_NOOP("Catalogue",
                       ".  First bidder bids 1, second bidder bids 2, third bidder bids 3 and last bidder bids 4.")},
    {QT_TRANSLATE_NOOP("Catalogue", "18. Copy Cat"),
     QT_TRANSLATE_NOOP("Catalogue", ".  Everyone must bid the same as the first bidder.")},
    {QT_TRANSLATE_NOOP("Catalogue", "19. Nil / Double Nil"),
     QT_TRANSLATE_NOOP("Catalogue", ".  One partner must bid Nil, the other must bid Double Nil.")},
    {QT_TRANSLATE_NOOP("Catalogue", "20. Niner"),
     QT_TRANSLATE_NOOP("Catalogue", ".  Player who holds the 9 of spades must bid Nil, others bid normally.")},
    {QT_TRANSLATE_NOOP("Catalogue", "21. Hang 'em"),
     QT_TRANSLATE_NOOP("Catalogue", ".  First and second bidders bid 2, third bidder bids normally (but not 1), and "
                                    "last bidder must make total bid equal 14.")},
    {QT_TRANSLATE_NOOP("Catalogue", "22. Club Mirrors"),
     QT_TRANSLATE_NOOP("Catalogue", ".  Bid the number of clubs in your hand.")},
    {QT_TRANSLATE_NOOP("Catalogue", "23. Jacked"),
     QT_TRANSLATE_NOOP("Catalogue", ".  Player holding the Jack of diamonds must bid Nil.")},
    {QT_TRANSLATE_NOOP("Catalogue", "24. Crazy 8"),
     QT_TRANSLATE_NOOP("Catalogue", ".  For every 8 in your hand, bid 3.")},
    {QT_TRANSLATE_NOOP("Catalogue", "25. Low Ball"),
     QT_TRANSLATE_NOOP("Catalogue", ".  Play low to high cards in all suits.")},
    {QT_TRANSLATE_NOOP("Catalogue", "26. Aces Up"),
     QT_TRANSLATE_NOOP("Catalogue",
                       ".  Bid 3 for the Ace of hearts, clubs and diamonds.  Bid 4 for the Ace of spades.")},
    {QT_TRANSLATE_NOOP("Catalogue", "27. Acey Ducey"),
     QT_TRANSLATE_NOOP("Catalogue", ".  Bid 2 for all Aces and deuces in your hand.")},
    {QT_TRANSLATE_NOOP("Catalogue", "28. Screamers"),
     QT_TRANSLATE_NOOP("Catalogue", ".  Bid normally, but you can't break spades until they are all you have left.")},
    {QT_TRANSLATE_NOOP("Catalogue", "29. Progression"),
     QT_TRANSLATE_NOOP("Catalogue", ".  Bid one higher than the previous bidder.")},
    {QT_TRANSLATE_NOOP("Catalogue", "30. Murder"),
     QT_TRANSLATE_NOOP("Catalogue",
                       ".  One partner must bid nil.  Everyone plays lowest to highest card all the way through.")},
    {QT_TRANSLATE_NOOP("Catalogue", "31. Chance"),
     QT_TRANSLATE_NOOP("Catalogue", ".  All players who have 5 or more spades bid 8.  Everyone else bids 3.")},
    {QT_TRANSLATE_NOOP("Catalogue", "32. Hang 'em High"),
     QT_TRANSLATE_NOOP("Catalogue", ".  Bid 3 for the Jack, Queen and King of spades in your hand, bid 4 for the Ace "
                                    "of spades.  If you don't have these cards, you must bid nil.")},
    {QT_TRANSLATE_NOOP("Catalogue", "33. Headache"),
     QT_TRANSLATE_NOOP("Catalogue", ".  Bid normally, but person with the Queen of spades must bid nil.")},
    {QT_TRANSLATE_NOOP("Catalogue", "34. Shovels"),
     QT_TRANSLATE_NOOP("Catalogue",
                       ".  Person with 2 or more spades must bid 2.  If you have less than 2 spades bids normally.")},
    {QT_TRANSLATE_NOOP("Catalogue", "35. 49er"),
     QT_TRANSLATE_NOOP("Catalogue", ".  Person with the 9 of spades bids 9, the others must bid Nil.")},
    {QT_TRANSLATE_NOOP("Catalogue", "36. Psycho"),
     QT_TRANSLATE_NOOP("Catalogue",
                       ".  First and second bidders bid Nil (or Double Nil).  Third and fourth bidders bid normally.")},
    {QT_TRANSLATE_NOOP("Catalogue", "37. Spastic"),
     QT_TRANSLATE_NOOP("Catalogue",
                       ".  First and fourth bidders bid their hearts, second and third bidders bid their clubs.")},
    {QT_TRANSLATE_NOOP("Catalogue", "38. Fire"),
     QT_TRANSLATE_NOOP("Catalogue",
                       ".  Second and third bidders bid their diamonds, first and fourth bidders bid their hearts.")},
    {QT_TRANSLATE_NOOP("Catalogue", "39. Chaos"),
     QT_TRANSLATE_NOOP("Catalogue", ".  First bidder bids their clubs, second bidder bids their diamonds, third bidder "
                                    "bids their hearts and fourth bidder bids their spades.")},
    {QT_TRANSLATE_NOOP("Catalogue", "40. Burned"),
     QT_TRANSLATE_NOOP("Catalogue", ".  Person with the 2 of spades bids 2, everyone else must bid nil.")},
    {QT_TRANSLATE_NOOP("Catalogue", "41. Dirty Duruvi"),
     QT_TRANSLATE_NOOP("Catalogue", ".  First bidder calls the suit for mirrors.")},
    {QT_TRANSLATE_NOOP("Catalogue", "42. Laugher"),
     QT_TRANSLATE_NOOP("Catalogue", ".  Players with a one-eyed Jack bid must bid nil, other bid their spades.  "
                                    "(One-eyed Jacks are hearts and spades)")},
    {QT_TRANSLATE_NOOP("Catalogue", "43. Vice"),
     QT_TRANSLATE_NOOP("Catalogue",
                       ".  First three bidders bid regular (noone may bid 1), last bidder must make total bid equal "
                       "14.  You CAN'T break spades until that is all you have left in your hand.")},
    {QT_TRANSLATE_NOOP("Catalogue", "44. Sirens"),
     QT_TRANSLATE_NOOP("Catalogue",
                       ".  Everyone bids 3, but you have to trump when you are out of the suit being played.")},
    {QT_TRANSLATE_NOOP("Catalogue", "45. Winner takes it ALL"),
     QT_TRANSLATE_NOOP("Catalogue", ".  First bidder bids 13, the rest must bid Double Nil.")},
};

// "Tournament (10 Hand)"
constexpr Hand tournament[] = {
    {QT_TRANSLATE_NOOP("Catalogue", "1. Regular"), QT_TRANSLATE_NOOP("Catalogue", ".  Bid and play normally.")},
    {QT_TRANSLATE_NOOP("Catalogue", "2. Mirrors"),
     QT_TRANSLATE_NOOP("Catalogue", ".  Bid the number of spades in your hand.")},
    {QT_TRANSLATE_NOOP("Catalogue", "3. Suicide"),
     QT_TRANSLATE_NOOP("Catalogue", ".  One partner must bid Nil, the other bids normally.")},
    {QT_TRANSLATE_NOOP("Catalogue", "4. Bag 'em Pard"), QT_TRANSLATE_NOOP("Catalogue", ".  Everyone must bid 1.")},
    {QT_TRANSLATE_NOOP("Catalogue", "5. Diamond Mirrors"),
     QT_TRANSLATE_NOOP("Catalogue", ".  Bid the number of diamonds in your hand.")},
    {QT_TRANSLATE_NOOP("Catalogue", "6. Kiss of Death"), QT_TRANSLATE_NOOP("Catalogue", ".  Everyone must bid 4.")},
    {QT_TRANSLATE_NOOP("Catalogue", "7. Headache"),
     QT_TRANSLATE_NOOP("Catalogue", ".  Player with the Queen of spades must bid Nil, everyone else bids normally.")},
    {QT_TRANSLATE_NOOP("Catalogue", "8. Insane"),
     QT_TRANSLATE_NOOP("Catalogue", ".  One partner must bid Nil, the other bids the spades in their hand.")},
    {QT_TRANSLATE_NOOP("Catalogue", "9. Nil"), QT_TRANSLATE_NOOP("Catalogue", ".  Everyone must bid Nil.")},
    {QT_TRANSLATE_NOOP("Catalogue", "10. Chaos"),
     QT_TRANSLATE_NOOP("Catalogue", ".  First bidder bids their clubs, second bidder bids their diamonds, third bidder "
                                    "bids their hearts and last bidder bids their spades.")},
};

// The order matters: a position here is the number versionIndex returns and the place of the name
// in versionNames, so "12 Hand" is 0 and "Tournament (10 Hand)" is 4. The array size is deduced
// from the initialisers, so a new version needs only its table and one entry here; the loops below
// pick it up.
constexpr std::array versions{
    Version{QT_TRANSLATE_NOOP("Catalogue", "12 Hand"), twelve},
    Version{QT_TRANSLATE_NOOP("Catalogue", "15 Hand"), fifteen},
    Version{QT_TRANSLATE_NOOP("Catalogue", "22 Hand"), twentyTwo},
    Version{QT_TRANSLATE_NOOP("Catalogue", "45 Hand"), fortyFive},
    Version{QT_TRANSLATE_NOOP("Catalogue", "Tournament (10 Hand)"), tournament},
};

// Looks a source text up in the installed translators. The context "Catalogue" has to equal the
// one in the QT_TRANSLATE_NOOP marks, since Qt finds a translation by context and source text
// together. When no translator knows the text, the result is the source text itself.
QString text(const char *source)
{
    // The argument is a variable, which Qt's lupdate tool cannot extract; the QT_TRANSLATE_NOOP
    // marks on the literals are what bring them into the translation files. A table literal added
    // without the mark would normally stay in the source language.
    return QCoreApplication::translate("Catalogue", source);
}

// Shared lookup behind directions and handText. It goes by version and row because a name does not
// identify a hand: "22 Hand" has a Double Nil at row 4 for one person per team and another at row
// 9 for everyone. The result is nullptr when there is no such hand; otherwise it points into the
// constant table, and the caller must not free it.
const Hand *findHand(const QString &versionName, int row)
{
    // versionIndex is defined further down, outside this unnamed namespace; its declaration in
    // Catalogue.h is what makes the call possible here.
    const std::optional<int> version = versionIndex(versionName);
    // Has to come before the dereference below, as reading an empty optional is undefined
    // behaviour.
    if (!version)
        return nullptr;
    // The index needs no range check of its own, since versionIndex returns only positions it has
    // reached in versions, 0 to 4. Copying the span copies a pointer and a length, not the hands.
    const std::span<const Hand> hands = versions[static_cast<std::size_t>(*version)].hands;
    // The sign is tested before the cast, which would turn -1, the value Qt's list widgets give
    // for no current row, into a huge unsigned number. For "12 Hand" rows 0 to 11 pass, and 12 is
    // refused because it equals the size.
    if (row < 0 || static_cast<std::size_t>(row) >= hands.size())
        return nullptr;
    // This is the address of the table's own element, not of anything in the local span, so it
    // outlives the function.
    return &hands[static_cast<std::size_t>(row)];
}

} // namespace

// Builds a new list at each call. A list fetched before a change of translator keeps its old
// texts, and versionIndex may then no longer recognise the names in it.
QStringList versionNames()
{
    QStringList names;
    // Sets aside room only; the list is still empty afterwards and grows by the appends below. The
    // cast bridges the unsigned size of std::array and Qt's signed size type.
    names.reserve(static_cast<qsizetype>(versions.size()));
    for (const Version &version : versions)
        names << text(version.name);
    return names;
}

// Linear search by translated name, on which findHand and handList both rest. With no translation
// installed, "22 Hand" gives 2, while "22 hand", or the same name with a trailing space, gives
// nothing, because the text is neither folded nor trimmed.
std::optional<int> versionIndex(const QString &name)
{
    // Each name is translated afresh for its comparison, so there is no cached text to refresh
    // when the language changes. The search stops at the first match: if two names were translated
    // alike, the earlier version would win.
    for (std::size_t i = 0; i < versions.size(); ++i) {
        if (name.compare(text(versions[i].name), Qt::CaseSensitive) == 0)
            return static_cast<int>(i);
    }
    // An empty name ends here too, such as the panel's currentVersion() before the first pick, so
    // a lookup made with it finds no hand.
    return std::nullopt;
}

// Position i in the result is row i for directions and handText, as they all read the same table
// in the same order; a caller that sorts or filters the list loses that link. An empty result can
// only mean an unknown version, since the shortest table has ten hands.
QStringList handList(const QString &versionName)
{
    QStringList texts;
    const std::optional<int> version = versionIndex(versionName);
    // An unknown name is an ordinary case here: the caller gets the list still empty and needs no
    // separate check before showing it.
    if (!version)
        return texts;
    // Reads the table directly instead of through findHand, which would repeat the name search for
    // every row.
    const std::span<const Hand> hands = versions[static_cast<std::size_t>(*version)].hands;
    texts.reserve(static_cast<qsizetype>(hands.size()));
    for (const Hand &hand : hands)
        texts << text(hand.listText);
    return texts;
}

// Relies on findHand for both checks: for "Tournament (10 Hand)", row 9 gives the directions of
// Chaos and row 10 gives nullopt.
std::optional<QString> directions(const QString &versionName, int row)
{
    if (const Hand *hand = findHand(versionName, row))
        return text(hand->directions);
    return std::nullopt;
}

// Untranslated example: for "12 Hand" and row 11, findHand returns the Copy Cat entry and the
// result is "Hand 12. Copy Cat.  Each player bids what the first player bids."
std::optional<QString> handText(const QString &versionName, int row)
{
    // The pattern is handed to translate as a literal, not through text(), so that lupdate can
    // find it; a translation of it has to keep both placeholders. The arg call with two strings
    // fills both in a single pass, so a "%1" inside a hand's own text would be left alone, whereas
    // chained arg calls could replace it.
    if (const Hand *hand = findHand(versionName, row))
        // The list text and the directions join with nothing between them: the directions begin with the full
        // stop that ends the hand's name.
        return QCoreApplication::translate("Catalogue", "Hand %1%2").arg(text(hand->listText), text(hand->directions));
    // Returning nullopt and not an empty string keeps "no such hand" apart from a text, so a
    // caller has to test the result before it copies anything.
    return std::nullopt;
}

} // namespace Catalogue
