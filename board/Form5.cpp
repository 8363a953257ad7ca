/*
 * Takes the player's name once a game has ended with a ranking score and carries it into the
 * table. The score must already be in Module1::PendingScore, where EndSpin puts it before opening
 * this dialog. Confirming ranks against StartScores, stores any result in BoardScores and the
 * score file, and then opens the board.
 */
#include "Form5.h"

#include "board/Form4.h"
#include "board/InsertScoreEntry.h"
#include "platform/Conversions.h"
#include "platform/Fonts.h"
#include "scorefile/Module1.h"
#include "scorefile/ScoreFile.h"

#include <QLineEdit>
#include <QPushButton>

namespace {
constexpr QSize ClientTwips{3435, 1140};
constexpr int NameLength = 15;
} // namespace

Form5::Form5()
    : Form(Kind::OwnedDialog, QStringLiteral("名前の入力"), ClientTwips),
      text1(addTextBox({120, 120, 3255, 540}, NameLength)),
      command1(addButton(QStringLiteral("OK"), {2160, 720, 1215, 375}))
{
    text1->setFont(Fonts::font(Fonts::Gothic, 20.25, false));
    setDefaultButton(command1);
    setTabOrder(text1, command1);
    text1->setFocus();

    connect(command1, &QPushButton::clicked, this, &Form5::confirm);
}

void Form5::confirm()
{
    Module1::PendingName = text1->text();
    Module1::PendingDate = todayShortDate();
    // Ranked into the table the game began with, not the file's content: a reset of the
    // board since then is undone.
    const auto ranked = InsertScoreEntry(Module1::StartScores,
                                         {Module1::PendingScore, Module1::PendingName, Module1::PendingDate});
    // Without a place nothing is written, and the board below simply shows the file as it stands.
    if (ranked) {
        Module1::BoardScores = ranked->table;
        WriteScoreFile(Module1::BoardScores);
    }
    unload();

    Form4 board;
    board.load();
    board.showModal();
}
