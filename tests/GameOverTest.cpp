/*
 * Plays games to their end and checks who is asked for a name, what reaches the score file and
 * what the board then shows. Ending a game opens modal dialogs, so the WhenOpen watchers that
 * answer them are set up first and work from inside those dialogs. Confirming the name entry
 * writes the file and opens the board before the entry itself is gone. Two shared tables matter
 * throughout: startScores, read when a game begins and used to judge its score, and boardScores,
 * which the board shows.
 */
#include "BoardFixture.h"

#include "board/NameEntryDialog.h"
#include "platform/CharacterLimit.h"
#include "platform/Conversions.h"
#include "platform/Cp932.h"
#include "platform/Fonts.h"
#include "scorefile/ScoreFile.h"
#include "scorefile/SharedScores.h"

#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Text as a Japanese input method hands it over once the player confirms it.
void commitThroughInputMethod(QLineEdit &box, const QString &text)
{
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(&box, &event);
}

// Rows 1 to 10 scored 90, 80, ..., 20, 15, 10.
ScoreTable fullTable()
{
    ScoreTable table;
    // The tenth score, 10, is the one a new score has to reach in the cases below.
    table.scores = {90, 80, 70, 60, 50, 40, 30, 20, 15, 10};
    for (int row = 1; row <= ScoreTableRows; ++row) {
        // Rows count from 1 and the arrays from 0.
        table.names[row - 1] = u"old %1"_s.arg(row);
        table.dates[row - 1] = u"2026/01/%1"_s.arg(row);
    }
    return table;
}

ScoreEntry entryOfToday(qint32 score, const QString &name)
{
    return {score, name, todayShortDate()};
}

class GameOverTest : public BoardGameTest
{
protected:
    // Ends the game with these points; the name entry, if it opens, gets `type` and then
    // Enter, and the board it shows is closed with Enter. Returns whether it asked.
    bool endGameEntering(qint32 points, const std::function<void(QLineEdit &)> &type)
    {
        // Both watchers must exist before the game ends, because the dialogs run their own loops
        // and are answered from within them.
        const WhenOpen<NameEntryDialog> entry([&](NameEntryDialog &nameEntry) {
            EXPECT_TRUE(nameEntry.nameBox->text().isEmpty());
            EXPECT_EQ(QApplication::focusWidget(), nameEntry.nameBox);
            type(*nameEntry.nameBox);
            pressInWindow(nameEntry, Qt::Key_Return);
        });
        const WhenOpen<HighScoreBoard> board([&](HighScoreBoard &shown) {
            // The table is copied while the board is open, so that callers can compare it after
            // the dialogs have closed.
            boardCells = SharedScores::boardScores;
            expectBoardShows(shown, boardCells);
            pressInWindow(shown, Qt::Key_Return);
        });
        endGameWith(points);
        EXPECT_EQ(board.times(), entry.times()) << "the board follows every name entry";
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        backToMainWindow();
        return entry.times() == 1;
    }

    // Types the text key by key; names that need an input method go through the overload above.
    bool endGameEntering(qint32 points, const QString &keys)
    {
        return endGameEntering(points, [&](QLineEdit &box) { QTest::keyClicks(&box, keys); });
    }

    // What the board showed after the last name entry.
    ScoreTable boardCells;
};

} // namespace

TEST_F(GameOverTest, AScoreReachingTheTenthAsksForTheNameThenWritesItAndShowsTheBoard)
{
    ScoreTable base;
    base.setRow(1, {500, u"Taro"_s, u"2026/01/01"_s});
    base.setRow(2, {400, u"Jiro"_s, u"2026/01/02"_s});
    base.setRow(3, {300, u"Saburo"_s, u"2026/01/03"_s});
    restartWith(base);

    const WhenOpen<NameEntryDialog> entry([&](NameEntryDialog &nameEntry) {
        EXPECT_EQ(nameEntry.windowTitle(), u"名前の入力"_s);
        EXPECT_EQ(nameEntry.size(), QSize(229, 76));
        EXPECT_EQ(nameEntry.kind(), Form::Kind::OwnedDialog);
        EXPECT_EQ(nameEntry.nameBox->geometry(), QRect(8, 8, 217, 36));
        EXPECT_EQ(CharacterLimit::of(*nameEntry.nameBox), 15);
        EXPECT_EQ(nameEntry.nameBox->font(), Fonts::font(Fonts::Gothic, 20.25, false));
        EXPECT_TRUE(nameEntry.nameBox->testAttribute(Qt::WA_InputMethodEnabled));
        EXPECT_EQ(nameEntry.okButton->text(), u"OK"_s);
        EXPECT_EQ(nameEntry.okButton->geometry(), QRect(144, 48, 81, 25));
        EXPECT_EQ(nameEntry.defaultButton(), nameEntry.okButton);
        EXPECT_TRUE(nameEntry.nameBox->text().isEmpty());
        EXPECT_EQ(QApplication::focusWidget(), nameEntry.nameBox);

        QTest::keyClicks(nameEntry.nameBox, u"Hanako"_s);
        // Neither Escape nor close() may dismiss the entry or clear its text: Enter afterwards
        // still stores Hanako.
        pressInWindow(nameEntry, Qt::Key_Escape);
        nameEntry.close();
        EXPECT_TRUE(nameEntry.isVisible()) << "only OK closes the name entry";
        EXPECT_EQ(scoreFileTable(), base) << "nothing is written before OK";
        pressInWindow(nameEntry, Qt::Key_Return);
    });
    // 350 ranks between 400 and 300, so it takes row 3 and Saburo moves down to row 4.
    ScoreTable expected = base;
    expected.setRow(3, entryOfToday(350, u"Hanako"_s));
    expected.setRow(4, base.row(3));
    const WhenOpen<HighScoreBoard> board([&](HighScoreBoard &shown) {
        auto *nameEntry = form->findChild<NameEntryDialog *>();
        // A failed assertion leaves only this lambda; WhenOpen then reports the board as still
        // open and unloads it.
        ASSERT_NE(nameEntry, nullptr) << "the board opens from inside the name entry's OK";
        EXPECT_FALSE(nameEntry->isVisible());
        EXPECT_EQ(scoreFileTable(), expected);
        expectBoardShows(shown, expected);
        EXPECT_EQ(QApplication::focusWidget(), shown.okButton);
        pressInWindow(shown, Qt::Key_Return);
    });

    endGameWith(350);
    EXPECT_EQ(entry.times(), 1);
    EXPECT_EQ(board.times(), 1);
    EXPECT_EQ(form->findChild<NameEntryDialog *>(), nullptr);
    EXPECT_EQ(SharedScores::pendingName, u"Hanako"_s);
    EXPECT_EQ(SharedScores::pendingDate, todayShortDate());
    // The finished game updates the board's table, while the table it was judged against stays as
    // it was until New game.
    EXPECT_EQ(SharedScores::boardScores, expected);
    EXPECT_EQ(SharedScores::startScores, base);
    EXPECT_FALSE(form->startAction->isEnabled());
    EXPECT_TRUE(form->newGameAction->isEnabled());

    backToMainWindow();
    press(Qt::CTRL | Qt::Key_N);
    EXPECT_EQ(SharedScores::startScores, expected) << "the next game starts from the new table";
}

TEST_F(GameOverTest, TheNameEntryOpensExactlyWhenTheScoreReachesTheTenthScoreTheGameBeganWith)
{
    struct Case
    {
        const char *name;
        ScoreTable table;
        qint32 points;
        int place; // 0: no name entry
    };
    // Reaching the tenth score is enough: 10 against 10 takes row 10, and 9 is turned away. On the
    // empty table 0 ties with every row and goes in ahead of them, at row 1.
    const Case cases[] = {
        {"one above the tenth", fullTable(), 11, 10},
        {"equal to the tenth", fullTable(), 10, 10},
        {"one below the tenth", fullTable(), 9, 0},
        {"nothing on an empty table", ScoreTable::empty(), 0, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        restartWith(c.table);
        const QByteArray before = folder.scoreFileBytes();
        const bool asked = endGameEntering(c.points, u"Ken"_s);
        EXPECT_EQ(asked, c.place != 0);
        // The final score is shared even when it earns no name entry.
        EXPECT_EQ(SharedScores::pendingScore, c.points);
        EXPECT_FALSE(form->startAction->isEnabled());
        if (c.place == 0) {
            // Comparing bytes also catches a file rewritten with the same scores in another form.
            EXPECT_EQ(folder.scoreFileBytes(), before);
            continue;
        }
        // Row 10 of the full table drops out; the empty rows below row 1 stay empty.
        ScoreTable expected = c.table;
        expected.setRow(c.place, entryOfToday(c.points, u"Ken"_s));
        EXPECT_EQ(scoreFileTable(), expected);
    }
}

TEST_F(GameOverTest, AResetDuringAGameStandsUnlessThatGamesNameEntryRanksIntoTheOldTable)
{
    // 55 falls between 60 and 50, so old rows 5 to 9 move to 6 to 10 and the old tenth drops out.
    // The loop reads from a fresh table, so it cannot copy a row it has already moved.
    ScoreTable oldRowsWithNew = fullTable();
    for (int row = 10; row > 5; --row)
        oldRowsWithNew.setRow(row, fullTable().row(row - 1));
    oldRowsWithNew.setRow(5, entryOfToday(55, u"Ken"_s));
    ScoreTable emptyWithNew;
    emptyWithNew.setRow(1, entryOfToday(5, u"Ken"_s));

    struct Case
    {
        const char *name;
        bool newGameFirst;
        qint32 points;
        bool asks;
        ScoreTable file;
    };
    // The score is judged by the table read at the start of the game, not by the file. After the
    // reset, 55 therefore brings the old rows back, while 5 misses the old tenth of 10 and leaves
    // the file empty. Once New game has read the empty table, the same 5 reaches a tenth of 0 and
    // takes row 1.
    const Case cases[] = {
        {"a qualifying game over undoes the reset", false, 55, true, oldRowsWithNew},
        {"a game over below the old tenth leaves it", false, 5, false, ScoreTable::empty()},
        {"New game reads the empty table first", true, 5, true, emptyWithNew},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        restartWith(fullTable());
        // The spin starts before the reset, so the reset happens in the middle of a game.
        press(Qt::CTRL | Qt::Key_S);
        {
            // Gone before the game over, so that it cannot take the board that follows.
            const WhenOpen<HighScoreBoard> resetter([](HighScoreBoard &board) {
                board.resetButton->click();
                // The reset leaves the board open, and WhenOpen would count that as a failure.
                board.okButton->click();
            });
            press(Qt::CTRL | Qt::Key_H);
            ASSERT_EQ(resetter.times(), 1);
        }
        backToMainWindow();
        ASSERT_EQ(scoreFileTable(), ScoreTable::empty());
        // The file is empty by now, but the running game still holds the old table.
        EXPECT_EQ(SharedScores::startScores, fullTable());

        stopReelOn(form->leftReel, form->leftReelTimer, 0);
        stopReelOn(form->middleReel, form->middleReelTimer, 4);
        stopReelOn(form->rightReel, form->rightReelTimer, 8);
        if (c.newGameFirst) {
            press(Qt::CTRL | Qt::Key_N);
            EXPECT_EQ(SharedScores::startScores, ScoreTable::empty());
        }
        EXPECT_EQ(endGameEntering(c.points, u"Ken"_s), c.asks);
        EXPECT_EQ(scoreFileTable(), c.file);
        if (c.asks) {
            EXPECT_EQ(boardCells, c.file);
        }
    }
}

TEST_F(GameOverTest, NamesFromEmptyToFifteenCharactersAreStoredWholeAndTheSixteenthIsRefused)
{
    struct Case
    {
        const char *name;
        QString keys;
        QString committed;
        QString stored;
        QByteArray item;
    };
    // Both long names offer sixteen characters, once as separate keys and once in a single commit.
    // Fifteen are kept each time; in the file the Japanese ones take two bytes each, 30 bytes
    // between the quotes.
    const Case cases[] = {
        {"empty", {}, {}, {}, "\"\""},
        {"sixteen keys", u"ABCDEFGHIJKLMNOP"_s, {}, u"ABCDEFGHIJKLMNO"_s, "\"ABCDEFGHIJKLMNO\""},
        {"sixteen by the input method", {}, u"あいうえおかきくけこさしすせそた"_s, u"あいうえおかきくけこさしすせそ"_s,
         "\"\x82\xA0\x82\xA2\x82\xA4\x82\xA6\x82\xA8\x82\xA9\x82\xAB\x82\xAD\x82\xAF\x82\xB1"
         "\x82\xB3\x82\xB5\x82\xB7\x82\xB9\x82\xBB\""},
    };
    // One game after another in the same run: each name entry opens empty.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The first game is already fresh; the later ones follow a finished game and need New game
        // first.
        if (form->newGameAction->isEnabled())
            press(Qt::CTRL | Qt::Key_N);
        // A score of 0 still ties with the tenth row, as at most three rows get filled. It ranks
        // ahead of its equals, so each name lands in row 1 above the earlier ones.
        ASSERT_TRUE(endGameEntering(0, [&](QLineEdit &box) {
            QTest::keyClicks(&box, c.keys);
            commitThroughInputMethod(box, c.committed);
        }));
        EXPECT_EQ(SharedScores::pendingName, c.stored);
        EXPECT_EQ(scoreFileTable().names[0], c.stored);
        // The line holds ten scores, then ten names, then ten dates, so item 10 counted from 0 is
        // the first name. The split works because none of these names has a comma, and no second
        // byte of a CP932 character equals one.
        EXPECT_EQ(folder.scoreFileBytes().split(',').value(10), c.item);
    }
}

TEST_F(GameOverTest, ANameWithQuotesACommaBlanksAndJapaneseReachesTheFileAsTheWriterStoresIt)
{
    ASSERT_TRUE(endGameEntering(42, [](QLineEdit &box) {
        QTest::keyClicks(&box, u" Ann \"A\", "_s);
        commitThroughInputMethod(box, u"山田"_s);
        QTest::keyClicks(&box, u" "_s);
    }));
    // The shared name keeps the quotes as typed; the change to ” appears in the file and in what
    // is read back from it.
    EXPECT_EQ(SharedScores::pendingName, u" Ann \"A\", 山田 "_s);
    // Plain quotes enclose each text, and those inside the name are stored as the two-byte ”. The
    // comma and the outer blanks stay as typed. The literal is split before the A because A is a
    // hex digit and would otherwise be read as part of the \x68 escape.
    const QByteArray expected = "42,0,0,0,0,0,0,0,0,0,"
                                "\" Ann \x81\x68" "A\x81\x68, \x8E\x52\x93\x63 \",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\","
                                "\"" + toCp932(todayShortDate()) + "\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n";
    EXPECT_EQ(folder.scoreFileBytes(), expected);
    EXPECT_EQ(boardCells.names[0], u" Ann ”A”, 山田 "_s) << "the board shows what the file returns";
}

TEST_F(GameOverTest, TheMainWindowsTimersTickOnWhileTheNameEntryAndTheBoardAreOpen)
{
    // Counts the dialogs in which the check ran; without it, a dialog that failed to open would
    // pass unnoticed.
    int checked = 0;
    const auto timersTick = [&] {
        for (FormTimer *timer : {&form->moneyColourTimer, &form->titleColourTimer})
            EXPECT_TRUE(timer->isEnabled());
        const QRgb title = form->title.foreColour();
        const QRgb money = form->moneyCaption.foreColour();
        // The fixture holds the clock, so the ticks are fired by hand, and a disabled timer would
        // leave the colours unchanged.
        form->titleColourTimer.fire();
        form->moneyColourTimer.fire();
        EXPECT_NE(form->title.foreColour(), title);
        EXPECT_NE(form->moneyCaption.foreColour(), money);
        ++checked;
    };
    const WhenOpen<NameEntryDialog> entry([&](NameEntryDialog &nameEntry) {
        timersTick();
        pressInWindow(nameEntry, Qt::Key_Return);
    });
    const WhenOpen<HighScoreBoard> board([&](HighScoreBoard &shown) {
        timersTick();
        pressInWindow(shown, Qt::Key_Return);
    });
    endGameWith(0);
    EXPECT_EQ(checked, 2);
}

// The game never opens the name entry for such a score; should it be opened anyway, the
// entry is dropped rather than written over row 10.
TEST_F(GameOverTest, ANameEntryForAScoreThatTakesNoRowWritesNothingAndStillShowsTheBoard)
{
    restartWith(fullTable());
    const QByteArray before = folder.scoreFileBytes();
    // One below the tenth score of 10. It is set directly because no game is played to its end
    // here.
    SharedScores::pendingScore = 9;

    const WhenOpen<NameEntryDialog> entry([](NameEntryDialog &nameEntry) {
        QTest::keyClicks(nameEntry.nameBox, u"Ken"_s);
        pressInWindow(nameEntry, Qt::Key_Return);
    });
    const WhenOpen<HighScoreBoard> board([](HighScoreBoard &shown) {
        expectBoardShows(shown, fullTable());
        shown.okButton->click();
    });
    NameEntryDialog nameEntry;
    // This returns once the entry has closed, so the watchers above have to answer both dialogs in
    // the meantime.
    nameEntry.showModal();
    EXPECT_EQ(board.times(), 1);
    EXPECT_EQ(folder.scoreFileBytes(), before);
    // The typed name is still shared, although no row took it.
    EXPECT_EQ(SharedScores::pendingName, u"Ken"_s);
}
