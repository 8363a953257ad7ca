/*
 * Checks how a message is broken into lines and how the message box shows it. The first test gives
 * breakIntoLines a measure of one unit per character and compares the resulting lines. The second
 * opens a real modal box, which holds up the test until it closes, so a polling timer does the
 * checking and closes the box from inside its loop.
 */
#include "platform/LineBreaking.h"
#include "platform/Program.h"

#include <QApplication>
#include <QLabel>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

QString missingFile(const QString &folder)
{
    return u"ファイル「OVsys.ini」がフォルダー「"_s + folder + u"」に見つかりません。"_s;
}

// The desktop's style puts icons on dialog buttons; the offscreen platform's does not.
class StyleWithButtonIcons : public QProxyStyle
{
public:
    StyleWithButtonIcons() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) { }

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        // Only this hint is changed. With it the offscreen run asks for button icons too, so the
        // test can tell whether the message box keeps its button plain.
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

// Widths here are counted in characters.
TEST(LineBreaking, AMessageBreaksAtItsQuotesAndStopsAndNeverLeavesAFewCharactersAlone)
{
    struct Case
    {
        const char *what;
        QString text;
        int width;
        QStringList lines;
    };
    // Text with no place to break is shared out evenly, not filled line by line. The long quote
    // has 52 characters with its brackets and needs three lines of at most 20, which become 17, 17
    // and 18. The 29 characters of the last sentence but one become 14 and 15, so no short
    // remainder stands alone.
    const Case cases[] = {
        {"a message that fits", missingFile(u"/root"_s), 40, {missingFile(u"/root"_s)}},
        {"the folder on a line of its own", missingFile(u"/home/player/.local/share/orvelt"_s), 40,
         {u"ファイル「OVsys.ini」がフォルダー"_s, u"「/home/player/.local/share/orvelt」"_s, u"に見つかりません。"_s}},
        {"a closing bracket stays with the one before it",
         u"ファイル「OVsys.ini」（フォルダー「/home/player/orvelt」）の 3 番目の項目「x」は整数ではありません。"_s, 30,
         {u"ファイル「OVsys.ini」（フォルダー"_s, u"「/home/player/orvelt」）"_s,
          u"の 3 番目の項目「x」は整数ではありません。"_s}},
        {"a quote wider than a line is cut evenly",
         u"「"_s + QString(50, u'a') + u"」は整数ではありません。"_s, 20,
         {u"「"_s + QString(16, u'a'), QString(17, u'a'), QString(17, u'a') + u"」"_s, u"は整数ではありません。"_s}},
        {"a sentence without a break wider than a line", QString(25, u'あ') + u"ません。"_s, 20,
         {QString(14, u'あ'), QString(11, u'あ') + u"ません。"_s}},
        {"the line ends in the text stay", u"一行目。\n二行目。"_s, 40, {u"一行目。"_s, u"二行目。"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString broken = breakIntoLines(c.text, c.width, [](QStringView text) { return int(text.size()); });
        EXPECT_EQ(broken.split(u'\n'), c.lines) << broken.toStdString();
    }
}

TEST(MessageBox, ShowsTheMessageAsBrokenWithAPlainOkButtonThatEnterPresses)
{
    // The style's name is kept, not its pointer, because setStyle deletes the style object it
    // replaces.
    const QString previousStyle = QApplication::style()->name();
    QApplication::setStyle(new StyleWithButtonIcons);
    const QString message = missingFile(u"/home/a player with a long name/.local/share/orvelt"_s);

    bool seen = false;
    QTimer poll;
    poll.callOnTimeout([&] {
        QWidget *box = QApplication::activeModalWidget();
        // The box must be the active window before it is checked, or the key press below might not
        // reach its button. The flag lets the checks run once, though the timer fires every 5 ms.
        if (!box || seen || QApplication::activeWindow() != box)
            return;
        seen = true;
        EXPECT_EQ(box->windowTitle(), u"Orvelt"_s);
        const QList<QPushButton *> buttons = box->findChildren<QPushButton *>();
        ASSERT_EQ(buttons.size(), 1);
        EXPECT_EQ(buttons[0]->text(), u"OK"_s);
        EXPECT_TRUE(buttons[0]->icon().isNull()) << "the OK button shows an icon";

        const QList<QLabel *> labels = box->findChildren<QLabel *>();
        ASSERT_EQ(labels.size(), 1) << "an icon or a second text";
        const QStringList lines = labels[0]->text().split(u'\n');
        const QString folder = u"「/home/a player with a long name/.local/share/orvelt」"_s;
        EXPECT_TRUE(std::ranges::any_of(lines, [&](const QString &line) { return line.startsWith(folder); }))
            << "the folder is not whole at a line's start: " << labels[0]->text().toStdString();
        // Joined without a separator, the lines must give back the message, so breaking may
        // neither drop nor add a character, not even a space.
        EXPECT_EQ(lines.join(QString()), message);
        EXPECT_FALSE(labels[0]->wordWrap()) << "the lines may be broken again";

        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_FALSE(box->isVisible()) << "Enter left it open";
        // Should Enter fail to close the box, this does, so that messageBox returns and the test
        // can end.
        box->close();
    });
    poll.start(5);
    Program::messageBox(message, Program::Name);
    // Had no box become active, none of the checks above would have run, and only this line would
    // show it.
    EXPECT_TRUE(seen);
    QApplication::setStyle(previousStyle);
}
