#include "platform/rtl/IniFiles.h"

#include "platform/rtl/SysUtils.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <utility>

namespace rtl {

namespace {

// "[name]" -> name; false for any other line.
bool SectionName(const QString& line, QString& name)
{
    const QString t = line.trimmed();
    if (!t.startsWith(QChar('['))) return false;
    const qsizetype close = t.indexOf(QChar(']'));
    name = (close < 0 ? t.mid(1) : t.mid(1, close - 1)).trimmed();
    return true;
}

bool KeyName(const QString& line, QString& key)
{
    const qsizetype eq = line.indexOf(QChar('='));
    if (eq < 0) return false;
    key = line.left(eq).trimmed();
    return !key.isEmpty() && !key.startsWith(QChar(';'));
}

QString RawValue(const QString& line)
{
    QString v = line.mid(line.indexOf(QChar('=')) + 1).trimmed();
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.mid(1, v.size() - 2);
    return v;
}

bool Same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Line breaks in a name or value would split the line and change the file's structure.
QString OneLine(const QString& s)
{
    QString r = s;
    for (QChar& c : r)
        if (c == '\r' || c == '\n') c = QChar(' ');
    return r;
}

// A name that would read back as something else (a key that opens a section, holds the
// separator or starts a comment; a section that closes early) is refused rather than written.
void CheckSectionName(const QString& section)
{
    if (section.contains(QChar(']')))
        throw Exception(QStringLiteral("Nome de seção inválido no arquivo de configuração: \"%1\"").arg(section));
}

void CheckKeyName(const QString& key)
{
    if (key.isEmpty() || key.startsWith(QChar('[')) || key.startsWith(QChar(';')) || key.contains(QChar('=')))
        throw Exception(QStringLiteral("Nome de chave inválido no arquivo de configuração: \"%1\"").arg(key));
}

// Reading trims blanks around a value and drops one pair of enclosing quotes, so a value that
// would lose either goes between double quotes.
QString StoredValue(const QString& value)
{
    if (value.isEmpty()) return value;
    const QChar first = value.front(), last = value.back();
    const bool blankEnds = first.unicode() <= ' ' || last.unicode() <= ' ' || first.isSpace() || last.isSpace();
    const bool quoted = value.size() >= 2 && (first == '"' || first == '\'') && last == first;
    return blankEnds || quoted ? QChar('"') + value + QChar('"') : value;
}

struct Range {
    int header = -1; // index of the "[section]" line
    int end = -1;    // one past the section's last line
};

// Names are looked up as they are written: on one line, without the blanks around them.
QString LookupName(const QString& s) { return OneLine(s).trimmed(); }

QList<Range> FindSections(const QStringList& lines, const QString& sectionIn)
{
    const QString section = LookupName(sectionIn);
    QList<Range> out;
    QString name;
    for (int i = 0; i < lines.size(); ++i) {
        if (!SectionName(lines[i], name)) continue;
        if (!out.isEmpty() && out.back().end < 0) out.back().end = i;
        if (Same(name, section)) out << Range{i, -1};
    }
    if (!out.isEmpty() && out.back().end < 0) out.back().end = int(lines.size());
    return out;
}

int FindKey(const QStringList& lines, const Range& r, const QString& keyIn)
{
    const QString key = LookupName(keyIn);
    QString k;
    for (int i = r.header + 1; i < r.end; ++i)
        if (KeyName(lines[i], k) && Same(k, key)) return i;
    return -1;
}

} // namespace

TIniFile::TIniFile(const QString& fileName) : fileName_(fileName) { Load(); }

TIniFile::~TIniFile() = default;

void TIniFile::Load() const
{
    lines_.clear();
    encoding_ = TEncoding::UTF8;
    bom_ = false;
    eol_ = QStringLiteral("\r\n");
    const QFileInfo fi(fileName_);
    stampSize_ = -1;
    stampTime_ = -1;
    if (!fi.exists() || fi.isDir()) return;
    QByteArray bytes;
    try {
        bytes = ReadFileBytes(fileName_);
    } catch (const Exception&) {
        return; // an unreadable file reads as empty, as a missing one does
    }
    stampSize_ = fi.size();
    stampTime_ = fi.lastModified().toMSecsSinceEpoch();
    bom_ = bytes.startsWith("\xEF\xBB\xBF");
    const QString text = DecodeText(bytes, TEncoding::Auto, encoding_);
    if (bom_) encoding_ = TEncoding::UTF8; // the mark says what the file is meant to be
    if (!text.contains(QStringLiteral("\r\n")) && text.contains(QChar('\n'))) eol_ = QStringLiteral("\n");
    lines_ = TextToLines(text);
}

void TIniFile::Refresh() const
{
    const QFileInfo fi(fileName_);
    const qint64 size = fi.exists() ? fi.size() : -1;
    const qint64 time = fi.exists() ? fi.lastModified().toMSecsSinceEpoch() : -1;
    if (size != stampSize_ || time != stampTime_) Load();
}

void TIniFile::Save()
{
    QString text;
    for (const QString& line : std::as_const(lines_)) text += line + eol_;
    QByteArray bytes = EncodeText(text, encoding_);
    if (encoding_ != TEncoding::UTF8 && DecodeText(bytes, TEncoding::Auto) != text) {
        // The file's own encoding lacks a character now in it (or would read back otherwise).
        encoding_ = TEncoding::UTF8;
        bytes = EncodeText(text, encoding_);
    }
    if (bom_ && encoding_ == TEncoding::UTF8) bytes.prepend("\xEF\xBB\xBF");
    try {
        WriteFileBytes(fileName_, bytes);
    } catch (const Exception&) {
        stampSize_ = stampTime_ = -1; // read the file again next time: memory no longer matches it
        throw;
    }
    const QFileInfo fi(fileName_);
    stampSize_ = fi.size();
    stampTime_ = fi.lastModified().toMSecsSinceEpoch();
}

void TIniFile::UpdateFile() { Save(); }

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& def) const
{
    Refresh();
    const QList<Range> ranges = FindSections(lines_, section);
    if (ranges.isEmpty()) return def;
    const int i = FindKey(lines_, ranges.front(), key);
    return i < 0 ? def : RawValue(lines_[i]);
}

int TIniFile::ReadInteger(const QString& section, const QString& key, int def) const
{
    return StrToIntDef(ReadString(section, key, QString()), def);
}

double TIniFile::ReadFloat(const QString& section, const QString& key, double def) const
{
    return StrToFloatDef(ReadString(section, key, QString()), def);
}

bool TIniFile::ReadBool(const QString& section, const QString& key, bool def) const
{
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

void TIniFile::WriteString(const QString& sectionIn, const QString& keyIn, const QString& valueIn)
{
    const QString section = OneLine(sectionIn).trimmed();
    const QString key = OneLine(keyIn).trimmed();
    const QString value = StoredValue(OneLine(valueIn));
    CheckSectionName(section);
    CheckKeyName(key);
    Load(); // always from the file as it is now, so a write never undoes another program's
    const QList<Range> ranges = FindSections(lines_, section);
    if (ranges.isEmpty()) {
        lines_ << QChar('[') + section + QChar(']') << key + QChar('=') + value;
    } else {
        const Range r = ranges.front();
        const int i = FindKey(lines_, r, key);
        if (i >= 0) {
            QString existing;
            KeyName(lines_[i], existing);
            lines_[i] = existing + QChar('=') + value;
        } else {
            int at = r.end;
            while (at - 1 > r.header && lines_[at - 1].trimmed().isEmpty()) --at;
            lines_.insert(at, key + QChar('=') + value);
        }
    }
    Save();
}

void TIniFile::WriteInteger(const QString& section, const QString& key, int value)
{
    WriteString(section, key, IntToStr(value));
}

void TIniFile::WriteFloat(const QString& section, const QString& key, double value)
{
    WriteString(section, key, FloatToStr(value));
}

void TIniFile::WriteBool(const QString& section, const QString& key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool TIniFile::SectionExists(const QString& section) const
{
    Refresh();
    return !FindSections(lines_, section).isEmpty();
}

bool TIniFile::ValueExists(const QString& section, const QString& key) const
{
    Refresh();
    const QList<Range> ranges = FindSections(lines_, section);
    return !ranges.isEmpty() && FindKey(lines_, ranges.front(), key) >= 0;
}

QStringList TIniFile::ReadSections() const
{
    Refresh();
    QStringList out;
    QString name;
    for (const QString& line : std::as_const(lines_)) {
        if (!SectionName(line, name)) continue;
        bool seen = false;
        for (const QString& s : std::as_const(out)) seen = seen || Same(s, name);
        if (!seen) out << name;
    }
    return out;
}

QStringList TIniFile::ReadSection(const QString& section) const
{
    Refresh();
    QStringList out;
    const QList<Range> ranges = FindSections(lines_, section);
    if (ranges.isEmpty()) return out;
    QString key;
    for (int i = ranges.front().header + 1; i < ranges.front().end; ++i)
        if (KeyName(lines_[i], key)) out << key;
    return out;
}

void TIniFile::EraseSection(const QString& section)
{
    Load();
    const QList<Range> ranges = FindSections(lines_, section);
    if (ranges.isEmpty()) return;
    for (qsizetype k = ranges.size() - 1; k >= 0; --k)
        lines_.remove(ranges[k].header, ranges[k].end - ranges[k].header);
    Save();
}

void TIniFile::DeleteKey(const QString& section, const QString& key)
{
    Load();
    const QList<Range> ranges = FindSections(lines_, section);
    if (ranges.isEmpty()) return;
    const int i = FindKey(lines_, ranges.front(), key);
    if (i < 0) return;
    lines_.removeAt(i);
    Save();
}

} // namespace rtl

namespace rtl {

void TMemIniFile::SetText(const QString& text)
{
    sections_.clear();
    Section* current = nullptr;
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';'))) continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            current = &FindOrAdd(line.mid(1, line.size() - 2).trimmed());
            continue;
        }
        if (!current) continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0) continue;
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        bool replaced = false;
        for (auto& kv : current->values)
            if (kv.first.compare(key, Qt::CaseInsensitive) == 0) {
                kv.second = value;
                replaced = true;
                break;
            }
        if (!replaced) current->values.append({key, value});
    }
}

QString TMemIniFile::Text() const
{
    QString out;
    for (const Section& s : sections_) {
        out += QLatin1Char('[') + s.name + QStringLiteral("]\r\n");
        for (const auto& kv : s.values) out += kv.first + QLatin1Char('=') + kv.second + QStringLiteral("\r\n");
        out += QStringLiteral("\r\n");
    }
    return out;
}

bool TMemIniFile::LoadFromFile(const QString& fileName)
{
    sections_.clear();
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly)) return false;
    SetText(QString::fromUtf8(f.readAll()));
    return true;
}

void TMemIniFile::SaveToFile(const QString& fileName) const
{
    QSaveFile f(fileName);
    if (!f.open(QIODevice::WriteOnly)) throw Exception(QStringLiteral("Não foi possível gravar ") + fileName);
    f.write(Text().toUtf8());
    if (!f.commit()) throw Exception(QStringLiteral("Não foi possível gravar ") + fileName);
}

const TMemIniFile::Section* TMemIniFile::Find(const QString& section) const
{
    for (const Section& s : sections_)
        if (s.name.compare(section, Qt::CaseInsensitive) == 0) return &s;
    return nullptr;
}

TMemIniFile::Section& TMemIniFile::FindOrAdd(const QString& section)
{
    for (Section& s : sections_)
        if (s.name.compare(section, Qt::CaseInsensitive) == 0) return s;
    sections_.append(Section{section, {}});
    return sections_.last();
}

QString TMemIniFile::ReadString(const QString& section, const QString& key, const QString& def) const
{
    if (const Section* s = Find(section))
        for (const auto& kv : s->values)
            if (kv.first.compare(key, Qt::CaseInsensitive) == 0) return kv.second;
    return def;
}

int TMemIniFile::ReadInteger(const QString& section, const QString& key, int def) const
{
    bool ok = false;
    const int v = ReadString(section, key, QString()).toInt(&ok);
    return ok ? v : def;
}

bool TMemIniFile::ReadBool(const QString& section, const QString& key, bool def) const
{
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

void TMemIniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    Section& s = FindOrAdd(section);
    for (auto& kv : s.values)
        if (kv.first.compare(key, Qt::CaseInsensitive) == 0) {
            kv.second = value;
            return;
        }
    s.values.append({key, value});
}

void TMemIniFile::WriteInteger(const QString& section, const QString& key, int value)
{
    WriteString(section, key, QString::number(value));
}

void TMemIniFile::WriteBool(const QString& section, const QString& key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool TMemIniFile::SectionExists(const QString& section) const { return Find(section) != nullptr; }

bool TMemIniFile::ValueExists(const QString& section, const QString& key) const
{
    if (const Section* s = Find(section))
        for (const auto& kv : s->values)
            if (kv.first.compare(key, Qt::CaseInsensitive) == 0) return true;
    return false;
}

QStringList TMemIniFile::ReadSections() const
{
    QStringList out;
    for (const Section& s : sections_) out << s.name;
    return out;
}

QStringList TMemIniFile::ReadSection(const QString& section) const
{
    QStringList out;
    if (const Section* s = Find(section))
        for (const auto& kv : s->values) out << kv.first;
    return out;
}

void TMemIniFile::EraseSection(const QString& section)
{
    for (qsizetype i = 0; i < sections_.size(); ++i)
        if (sections_[i].name.compare(section, Qt::CaseInsensitive) == 0) {
            sections_.removeAt(i);
            return;
        }
}

void TMemIniFile::DeleteKey(const QString& section, const QString& key)
{
    for (Section& s : sections_)
        if (s.name.compare(section, Qt::CaseInsensitive) == 0)
            for (qsizetype i = 0; i < s.values.size(); ++i)
                if (s.values[i].first.compare(key, Qt::CaseInsensitive) == 0) {
                    s.values.removeAt(i);
                    return;
                }
}

} // namespace rtl
