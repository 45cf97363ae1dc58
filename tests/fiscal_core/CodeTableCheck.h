#pragma once
// Drives a code conversion pair from rows copied from the layout tables.

#include <QString>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

template <typename E> using Rows = std::vector<std::pair<E, const char*>>;

// Every code reads back as its member (the later row wins for a repeated code), every member
// writes its code (the later row wins for a repeated member), and unknown, blank-padded and
// upper/lower-case variants behave as the lookup rules say.
template <typename E> void CheckCodePair(const Rows<E>& rows, QString (*toCode)(E), E (*codeTo)(bool&, const QString&),
                                         E fallback, bool checkToCode = true)
{
    for (size_t i = 0; i < rows.size(); ++i) {
        const QString code = QString::fromUtf8(rows[i].second);
        E expectedMember = rows[i].first;
        QString expectedCode = code;
        for (size_t j = 0; j < rows.size(); ++j) {
            if (QString::fromUtf8(rows[j].second).compare(code, Qt::CaseInsensitive) == 0)
                expectedMember = rows[j].first;
            if (rows[j].first == rows[i].first) expectedCode = QString::fromUtf8(rows[j].second);
        }
        SCOPED_TRACE(("row " + QString::number(i) + " code \"" + code + "\"").toStdString());
        bool ok = false;
        EXPECT_EQ(codeTo(ok, code), expectedMember);
        EXPECT_TRUE(ok);
        ok = false;
        EXPECT_EQ(codeTo(ok, code.toLower()), expectedMember);
        EXPECT_TRUE(ok);
        if (checkToCode) { EXPECT_EQ(toCode(rows[i].first), expectedCode); }
        if (!code.isEmpty()) {
            ok = true;
            EXPECT_EQ(codeTo(ok, " " + code), fallback);
            EXPECT_FALSE(ok);
        }
    }
    bool ok = true;
    EXPECT_EQ(codeTo(ok, "zz?"), fallback);
    EXPECT_FALSE(ok);
}
