/*
 * Turns the typed name, today's date and the finished game's score into a ranked entry.
 * SharedScores::pendingScore has to be set before OK is pressed, and startScores has to hold the
 * table the entry is ranked into. The file is written before the board opens, because the board
 * loads its rows from that file and overwrites boardScores in doing so.
 */
#include "NameEntryDialog.h"

#include "board/HighScoreBoard.h"
#include "board/InsertScoreEntry.h"
#include "platform/Conversions.h"
#include "platform/Fonts.h"
#include "scorefile/ScoreFile.h"
#include "scorefile/SharedScores.h"

#include <QLineEdit>
#include <QPushButton>

namespace {
constexpr QSize ClientTwips{3435, 1140};
constexpr int NameLength = 15;
} // namespace

NameEntryDialog::NameEntryDialog()
    : Form(Kind::OwnedDialog, QStringLiteral("名前の入力"), ClientTwips),
      nameBox(addTextBox({120, 120, 3255, 540}, NameLength)),
      okButton(addButton(QStringLiteral("OK"), {2160, 720, 1215, 375}))
{
    nameBox->setFont(Fonts::font(Fonts::Gothic, 20.25, false));
    setDefaultButton(okButton);
    setTabOrder(nameBox, okButton);
    nameBox->setFocus();

    connect(okButton, &QPushButton::clicked, this, &NameEntryDialog::confirm);
}

void NameEntryDialog::confirm()
{
    SharedScores::pendingName = nameBox->text();
    SharedScores::pendingDate = todayShortDate();
    // Ranked into the table the game began with, not the file's content: a reset of the
    // board since then is undone.
    const ScoreEntry entry{SharedScores::pendingScore, SharedScores::pendingName, SharedScores::pendingDate};
    const auto ranked = insertScoreEntry(SharedScores::startScores, entry);
    // Without a place the file stays untouched, yet the board still opens.
    if (ranked) {
        SharedScores::boardScores = ranked->table;
        writeScoreFile(SharedScores::boardScores);
    }
    unload();

    HighScoreBoard board;
    board.load();
    board.showModal();
}
