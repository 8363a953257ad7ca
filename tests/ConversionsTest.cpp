/*
 * Runs tables of cases through the conversions between text, numbers, dates and CP932 bytes. The
 * functions treat bad input in different ways: lenientToNumber() falls back to 0, strictToNumber()
 * and toInt32() throw a RuntimeError with a Japanese message, and the CP932 functions put a
 * substitute in place of what they cannot convert.
 */
#include "platform/Conversions.h"
#include "platform/Cp932.h"
#include "platform/RuntimeError.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Qt::StringLiterals;

namespace {

struct TextToNumber
{
    QString text;
    double number;
};

TEST(Conversions, LenientReadingTakesTheLeadingNumberOrZero)
{
    // Leading blanks and a sign are accepted, then digits with one point are read until something
    // else comes: "1e5" gives 1 because exponents are not read, "1.2.3" gives 1.2, and full-width
    // digits count as no number.
    const TextToNumber cases[] = {
        {u"15"_s, 15},         {u"  -3"_s, -3},   {u"\t+4"_s, 4},    {u"12abc"_s, 12},
        {u"3.25点"_s, 3.25},   {u".5"_s, 0.5},    {u"-.5"_s, -0.5},  {u"5."_s, 5},
        {u"1 2"_s, 1},         {u"1e5"_s, 1},     {u"1.2.3"_s, 1.2}, {u""_s, 0},
        {u"abc"_s, 0},         {u"-"_s, 0},       {u"."_s, 0},       {u"１２"_s, 0},
        {u"2147483648"_s, 2147483648.0},
    };
    for (const TextToNumber &c : cases)
        EXPECT_EQ(lenientToNumber(c.text), c.number) << c.text.toStdString();
}

TEST(Conversions, StrictReadingTakesOnlyAWholeNumber)
{
    // Blanks around the number, a sign, a fraction and leading zeros are accepted; it is the text
    // that must be a number as a whole, so 2.5 passes.
    const TextToNumber accepted[] = {
        {u"15"_s, 15}, {u" -3 "_s, -3}, {u"+4"_s, 4}, {u"2.5"_s, 2.5}, {u"0"_s, 0}, {u"007"_s, 7},
    };
    for (const TextToNumber &c : accepted)
        EXPECT_EQ(strictToNumber(c.text), c.number) << c.text.toStdString();

    for (const QString &text : {u""_s, u"  "_s, u"12abc"_s, u"1 2"_s, u"abc"_s, u"-"_s, u"1e5"_s, u"１２"_s}) {
        try {
            strictToNumber(text);
            ADD_FAILURE() << "accepted: " << text.toStdString();
        } catch (const RuntimeError &error) {
            // The message quotes the text untrimmed, so the case of two blanks shows both between
            // the brackets.
            EXPECT_EQ(error.message(), u"「"_s + text + u"」は数値に変換できません。"_s);
        }
    }
}

TEST(Conversions, NumbersAreWrittenInPlainDecimal)
{
    const struct
    {
        double number;
        QString text;
    } cases[] = {
        {15, u"15"_s},
        {-3, u"-3"_s},
        {0, u"0"_s},
        {-0.0, u"0"_s},
        {2147483647, u"2147483647"_s},
        {-2147483648.0, u"-2147483648"_s},
        {0.5, u"0.5"_s},
        {0.1, u"0.1"_s},
        {1e20, u"100000000000000000000"_s},
    };
    for (const auto &c : cases)
        EXPECT_EQ(numberToText(c.number), c.text) << c.number;
}

TEST(Conversions, NearestIntegerTakesTheEvenOneAtAHalf)
{
    // An exact half goes to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. The range applies
    // to the rounded value: -2147483648.5 becomes -2147483648 and passes, but 2147483647.5 would
    // become 2147483648 and throws.
    const struct
    {
        double number;
        qint32 integer;
    } cases[] = {
        {2.5, 2},
        {3.5, 4},
        {-2.5, -2},
        {-3.5, -4},
        {1.4999, 1},
        {-0.6, -1},
        {2147483647, 2147483647},
        {2147483646.5, 2147483646},
        {-2147483648.0, std::numeric_limits<qint32>::min()},
        {-2147483648.5, std::numeric_limits<qint32>::min()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(toInt32(c.number), c.integer) << c.number;
}

TEST(Conversions, NearestIntegerOutsideThirtyTwoBitsIsAnError)
{
    const double outside[] = {
        2147483647.5, 2147483648.0, -2147483649.0, 1e20,
        std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(),
    };
    for (double number : outside) {
        try {
            toInt32(number);
            ADD_FAILURE() << "accepted: " << number;
        } catch (const RuntimeError &error) {
            EXPECT_TRUE(error.message().contains(u"32 ビット整数の範囲（-2147483648 から 2147483647 まで）を超えています"_s))
                << error.message().toStdString();
        }
    }
    // The loop above already shows that this value throws; here only the start of the message is
    // checked, with the number in plain decimal.
    try {
        toInt32(2147483648.0);
    } catch (const RuntimeError &error) {
        EXPECT_TRUE(error.message().startsWith(u"数値 2147483648 は"_s)) << error.message().toStdString();
    }
}

TEST(Cp932, CharactersOutsideTheCodePageBecomeOneQuestionMarkEach)
{
    // A question mark stands for a whole character and not for a UTF-16 unit: 😀 takes two units
    // but gives one mark, as does half a surrogate pair on its own.
    const struct
    {
        QString text;
        QByteArray bytes;
    } cases[] = {
        {u"Aa1 ,\""_s, "Aa1 ,\""},
        {u"山田太郎"_s, "\x8E\x52\x93\x63\x91\xBE\x98\x59"},
        {u"”～ー"_s, "\x81\x68\x81\x60\x81\x5B"},
        {u"ｱ"_s, "\xB1"},
        {u"é"_s, "?"},
        {u"😀"_s, "?"},
        {u"a😀b€c"_s, "a?b?c"},
        {u"x"_s + QChar(0xD800) + u"y"_s, "x?y"},
        {QString(QChar(0xDC00)) + u"山"_s, "?\x8E\x52"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(toCp932(c.text), c.bytes) << c.text.toStdString();
}

TEST(Conversions, AShortDateTheCodePageCannotHoldWholeIsWrittenYearMonthDay)
{
    const struct
    {
        const char *locale;
        QString text;
    } cases[] = {
        {"ja_JP", u"2024/03/05"_s},
        {"en_US", u"3/5/24"_s},
        {"de_DE", u"05.03.24"_s},
        {"ko_KR", u"24. 3. 5."_s},
        {"ar_EG", u"2024/03/05"_s}, // Arabic-Indic digits
        {"fa_IR", u"2024/03/05"_s}, // Persian digits
        {"ar_MA", u"2024/03/05"_s}, // Latin digits between right-to-left marks
    };
    for (const auto &c : cases)
        EXPECT_EQ(shortDate(QDate(2024, 3, 5), QLocale(QString::fromLatin1(c.locale))), c.text) << c.locale;
}

// Bytes read as the text, text written as the bytes, or both.
TEST(Cp932, ReadsAndWritesAsWindowsDoes)
{
    // The mapping is not one to one: ∥ and ‖ are both written as 81 61, which reads back as ∥, so
    // a case says which directions hold.
    enum class Way { Both, Reads, Writes };
    const struct
    {
        // Hex lets a case begin with byte 00, which would end an ordinary C string.
        const char *bytes; // in hex
        QString text;
        Way way;
    } cases[] = {
        {"00 1a 1c 7f 5c 7e", u"\0\x1A\x1C\x7F\\~"_s, Way::Both},
        {"80 a0 fd fe ff", u"\u0080\uF8F0\uF8F1\uF8F2\uF8F3"_s, Way::Both},
        {"b1 df", u"ｱﾟ"_s, Way::Both},
        {"81 60 81 61 81 7c 81 5c 81 91 81 92 81 ca", u"～∥－―￠￡￢"_s, Way::Both},
        {"81 60 81 61 81 7c 81 5c 81 91 81 92 81 ca", u"〜‖−—¢£¬"_s, Way::Writes},
        // Of two codes for one character, Windows writes the IBM one.
        {"fa 40", u"ⅰ"_s, Way::Both},
        {"ee ef", u"ⅰ"_s, Way::Reads},
        // What cannot be read reads as U+FFFD; a byte that cannot follow a lead byte is
        // read on its own, so an item's closing quote stays one.
        {"81 20 78", u"\uFFFD x"_s, Way::Reads},
        {"3f 20 78", u"\uFFFD x"_s, Way::Writes},
        {"22 81 22 2c 61 81", u"\"\uFFFD\",a\uFFFD"_s, Way::Reads},
        {"85 40 41", u"\uFFFDA"_s, Way::Reads},
        {"3f 3f 3f", u"¥€😀"_s, Way::Writes},
    };
    for (const auto &c : cases) {
        const QByteArray bytes = QByteArray::fromHex(c.bytes);
        if (c.way != Way::Writes) {
            EXPECT_EQ(fromCp932(bytes), c.text) << "reading " << c.bytes;
        }
        if (c.way != Way::Reads) {
            EXPECT_EQ(toCp932(c.text).toHex(' ').toStdString(), c.bytes) << "writing " << c.text.toStdString();
        }
    }
}

TEST(Cp932, JapaneseTextReadsBackAsWritten)
{
    // Holds only characters that come back from their own code; ‖, for one, would read back as ∥.
    const QString text = u"ハイスコア：山田 太郎「ｱｲｳ」～ー・、。１２３ABC\\~"_s;
    EXPECT_EQ(fromCp932(toCp932(text)), text);
}

} // namespace
