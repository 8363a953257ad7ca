/*
 * Gives a test its own current directory with a score file, and plays the main window through
 * simulated clicks, keys and timer ticks. Setting up holds the clock, resets the shared scores and
 * writes the file before the window loads; tearing down destroys the window before the clock runs
 * again. The reel helpers fire a timer by hand until the wanted frame shows, then click the reel.
 */
#include "GameFixture.h"

#include "scorefile/SharedScores.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTimer>

ScoreFolder::ScoreFolder() : m_previous(QDir::currentPath())
{
    QDir::setCurrent(m_dir.path());
}

ScoreFolder::~ScoreFolder()
{
    // The temporary folder is a member and is removed after this body, when it is no longer the
    // current directory.
    QDir::setCurrent(m_previous);
}

void ScoreFolder::installDeliveredFile() const
{
    QFile delivered(QStringLiteral(":/assets/OVsys.ini"));
    EXPECT_TRUE(delivered.open(QIODevice::ReadOnly));
    writeScoreFile(delivered.readAll());
}

void ScoreFolder::writeScoreFile(const QByteArray &bytes) const
{
    QFile file(QDir(m_dir.path()).filePath(QStringLiteral("OVsys.ini")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QByteArray ScoreFolder::scoreFileBytes() const
{
    QFile file(QDir(m_dir.path()).filePath(QStringLiteral("OVsys.ini")));
    // A missing file gives the same empty result as an empty one.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void ScoreFolder::removeScoreFile() const
{
    QFile::remove(QDir(m_dir.path()).filePath(QStringLiteral("OVsys.ini")));
}

void clickAt(Form &form, QPoint clientPixels)
{
    QTest::mouseClick(&form, Qt::LeftButton, Qt::NoModifier, clientPixels + form.clientOrigin());
}

void clickControl(Form &form, const Control &control)
{
    clickAt(form, control.geometry().center());
}

void pressKeys(QWidget &widget, QKeyCombination keys)
{
    QTest::keyClick(&widget, keys.key(), keys.keyboardModifiers());
}

void GameTest::SetUp()
{
    FormTimer::setClockRunning(false);
    // These are static and would otherwise carry one test's scores into the next.
    SharedScores::startScores = ScoreTable::empty();
    SharedScores::boardScores = ScoreTable::empty();
    SharedScores::pendingScore = 0;
    SharedScores::pendingName.clear();
    SharedScores::pendingDate.clear();
    folder.installDeliveredFile();
    startGame();
}

void GameTest::startGame()
{
    // When a window is already held, the new one is constructed before the old one is destroyed.
    form = std::make_unique<MainWindow>();
    ASSERT_TRUE(form->load());
    form->showMain();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
}

void GameTest::TearDown()
{
    form.reset();
    FormTimer::setClockRunning(true);
}

void GameTest::expectAtRest() const
{
    EXPECT_EQ(money(), QStringLiteral("15"));
    EXPECT_EQ(points(), QStringLiteral("0"));
    for (const ImageControl *reel : {&form->leftReel, &form->middleReel, &form->rightReel})
        EXPECT_EQ(reel->picture(), &form->stripFrame(0));
    for (const Label *marker : {&form->leftStopMarker, &form->middleStopMarker, &form->rightStopMarker})
        EXPECT_TRUE(marker->isVisible());
    for (const FormTimer *timer : {&form->middleReelTimer, &form->leftReelTimer, &form->rightReelTimer})
        EXPECT_FALSE(timer->isEnabled());
    EXPECT_EQ(form->lever.picture(), &form->leverUpPicture());
    EXPECT_TRUE(form->lever.isEnabled());
    EXPECT_TRUE(form->startButton->isEnabled());
    EXPECT_TRUE(form->startAction->isEnabled());
    EXPECT_FALSE(form->newGameAction->isEnabled());
}

void GameTest::putReelOn(FormTimer &timer, int frame)
{
    // A disabled timer delivers no tick, so without this check the loop below could run forever.
    ASSERT_TRUE(timer.isEnabled());
    while (form->reelFrame() != frame)
        timer.fire();
    // The form's counter names the frame the next tick will show, so one more tick puts it on the
    // reel.
    timer.fire();
}

void GameTest::stopReelOn(ImageControl &reel, FormTimer &timer, int frame)
{
    putReelOn(timer, frame);
    ASSERT_EQ(frameOf(reel), frame);
    click(reel);
}
