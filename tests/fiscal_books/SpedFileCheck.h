/*
 * Splits the bytes of a file into lines, checks each line by itself against the field table and
 * gathers counts in maps, then compares those counts once the last line is read. The lines are
 * walked once and in order, because the layout version read from 0000 decides the width of some
 * later registers. Faults are added to a list and the walk goes on, so one call can report
 * several; an empty list means none was found.
 */
#pragma once
// A checker of SPED EFD files written here from the layout, apart from the program's own code:
// line ends, encoding, the fields of each register by the layout version of 0000, the counts of
// block 9, the closing lines of each block and the order of the blocks. It returns every fault.

#include <QByteArray>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

namespace spedcheck {

// Fields of each register, REG included, for a layout version (the COD_VER of 0000).
inline int Fields(const QString& reg, int version)
{
    static const QMap<QString, int> fixed = {
        {"0000", 15}, {"0005", 10}, {"0100", 14}, {"0150", 13}, {"0190", 3},  {"0220", 3},  {"0400", 3},
        {"C100", 29}, {"C170", 38}, {"C190", 12}, {"C500", 27}, {"C590", 11}, {"D100", 23}, {"D190", 9},
        {"D500", 24}, {"D590", 11}, {"E100", 3},  {"E110", 15}, {"E200", 4},  {"E210", 15}, {"H010", 11},
        {"1010", 14}, {"1300", 11}, {"1310", 10}, {"1320", 11}, {"1350", 5},  {"1360", 3},  {"1370", 4},
        {"1600", 4},  {"9900", 3},  {"9990", 2},  {"9999", 2},  {"0990", 2}};
    // This register and H005 change width with the version, so they stand outside the table: 0200
    // has 12 fields under version 10 and 13 under 11.
    if (reg == "0200") return version >= 11 ? 13 : 12;
    if (reg == "H005") return version >= 6 ? 4 : 3;
    if (fixed.contains(reg)) return fixed.value(reg);
    // Opening and closing registers that the table does not name end here, such as |C001|0| with
    // its two fields. The -1 below tells Check that the register is unknown.
    if (reg.endsWith("001") || reg.endsWith("990")) return 2;
    return -1;
}

inline QStringList Check(const QByteArray& bytes)
{
    QStringList faults;
    if (!bytes.endsWith("\r\n")) faults << "the last line does not end in CR LF";
    QByteArray body = bytes;
    // Without this the split would yield an empty last line after the final CR LF, which would be
    // reported as a line without |.
    body.chop(2);
    const QList<QByteArray> raw = body.split('\n');
    QStringList lines;
    for (int i = 0; i < raw.size(); ++i) {
        QByteArray l = raw[i];
        if (i < raw.size() - 1 || bytes.endsWith("\r\n")) {
            // The last line lost its CR with the chop above, so only the lines before it are asked
            // for one.
            if (i < raw.size() - 1 && !l.endsWith('\r')) faults << QString("line %1 does not end in CR LF").arg(i + 1);
            if (l.endsWith('\r')) l.chop(1);
        }
        // Catches UTF-8 text when a second byte falls in 0x80 to 0x9F: Ã is C3 83 there, and 83 is
        // reported.
        for (const char c : l)
            if (uchar(c) < 0x20 || (uchar(c) >= 0x80 && uchar(c) < 0xA0))
                faults << QString("line %1: byte %2 is no ISO 8859-1 text").arg(i + 1).arg(uchar(c));
        lines << QString::fromLatin1(l);
    }
    int version = 0;
    QMap<QString, int> perRegister, declared;
    QString blocks;
    const QString order = "0BCDEGHK19";
    QMap<QChar, int> blockLines;
    QMap<QChar, QString> indicator;
    QMap<QChar, QPair<QString, int>> closing; // X990 and the lines it declares
    for (int i = 0; i < lines.size(); ++i) {
        const QString& l = lines[i];
        if (!l.startsWith('|') || !l.endsWith('|') || l.size() < 2) {
            faults << QString("line %1 does not start and end with |: %2").arg(i + 1).arg(l);
            continue;
        }
        const QStringList f = l.mid(1, l.size() - 2).split('|');
        const QString reg = f[0];
        if (reg == "0000" && f.size() > 1) version = f[1].toInt();
        const int expected = Fields(reg, version);
        if (expected < 0) faults << QString("line %1: register %2 is not in the table").arg(i + 1).arg(reg);
        else if (f.size() != expected)
            faults
                << QString("line %1: %2 has %3 fields, the layout %4").arg(i + 1).arg(reg).arg(f.size()).arg(expected);
        ++perRegister[reg];
        const QChar block = reg.isEmpty() ? QChar('?') : reg[0];
        if (blocks.isEmpty() || blocks.back() != block) {
            // blocks gets one letter for each run of lines, so 0, C, 0 is a repeat; otherwise the
            // new block is compared with the one just before it. A letter missing from order ranks
            // as -1 and so counts as out of place after a known one.
            if (blocks.contains(block)) faults << QString("line %1: block %2 appears twice").arg(i + 1).arg(block);
            else if (!blocks.isEmpty() && order.indexOf(block) < order.indexOf(blocks.back()))
                faults << QString("line %1: block %2 after block %3").arg(i + 1).arg(block).arg(blocks.back());
            blocks += block;
        }
        ++blockLines[block];
        if (reg.endsWith("001") && f.size() > 1) indicator[block] = f[1];
        if (reg == "9900" && f.size() == 3) {
            if (declared.contains(f[1])) faults << QString("two 9900 lines of %1").arg(f[1]);
            declared[f[1]] = f[2].toInt();
        }
        if (reg.endsWith("990") && f.size() == 2) closing[block] = {reg, f[1].toInt()};
        if (reg == "9999" && f.size() == 2 && f[1].toInt() != i + 1)
            faults << QString("9999 says %1 lines, the file has %2").arg(f[1]).arg(i + 1);
    }
    // The default -1 equals no count, so a register without a 9900 line is always a fault. The
    // 9900 lines have to count themselves too.
    for (auto it = perRegister.cbegin(); it != perRegister.cend(); ++it)
        if (declared.value(it.key(), -1) != it.value())
            faults << QString("9900 of %1: %2, the file has %3")
                          .arg(it.key())
                          .arg(declared.value(it.key(), -1))
                          .arg(it.value());
    for (auto it = declared.cbegin(); it != declared.cend(); ++it)
        if (!perRegister.contains(it.key()) && it.value() != 0)
            faults << QString("9900 of %1, which the file lacks").arg(it.key());
    for (auto it = indicator.cbegin(); it != indicator.cend(); ++it)
        if (it.value() == "1" && blockLines.value(it.key()) != 2)
            faults << QString("block %1 opened with 1 holds %2 lines").arg(it.key()).arg(blockLines.value(it.key()));
    // Compared only now because block 9 goes on after its own closing line: 9999 also starts with
    // 9, so 9990 must count it.
    for (auto it = closing.cbegin(); it != closing.cend(); ++it)
        if (it.value().second != blockLines.value(it.key()))
            faults << QString("%1 says %2 lines, the block has %3")
                          .arg(it.value().first)
                          .arg(it.value().second)
                          .arg(blockLines.value(it.key()));
    if (!perRegister.contains("9999")) faults << "no 9999";
    return faults;
}

} // namespace spedcheck
