/*
 * Turns configuration lines into station settings, and works out file names, a fiscal series, the
 * open-register query and a network folder, all from its arguments and without opening a file or
 * running a query. ReadOptionLines resets a few options and feeds the lines one by one to
 * ApplyOptionLine, which changes the two structures the caller passes in. Keys are matched at
 * fixed 1-based positions, so a key, its length and the offset of its value must change together.
 */
#include "core/DadosRules.h"

#include "platform/rtl/SysUtils.h"

using namespace rtl;

namespace DadosRules {

namespace {

QString DigitsOf(const QString& s)
{
    QString out;
    for (QChar c : s)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) out += c;
    return out;
}

// Dropping the dot removes thousands separators: "1.500,00" becomes "1500,00", with the comma kept
// for the decimals.
QString NumberCharsOf(const QString& s)
{
    QString out;
    for (QChar c : s)
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char(',') || c == QLatin1Char('-'))
            out += c;
    return out;
}

// The line, upper-cased, over exactly `length` characters equals `key`.
bool Starts(const QString& upper, const QString& key, int length) { return Copy(upper, 1, length) == key; }

int IntegerOf(const QString& text) { return StrToInt(Trim(text)); }

} // namespace

// Keys are compared in the upper-cased copy, but values are cut from the original line, so phone
// texts keep their case. The tests are independent, and a line that matches none changes no option
// by its text.
void ApplyOptionLine(const QString& line, TStationOptions& o, TOptionLineTexts& t)
{
    const QString u = AnsiUpperCase(line);
    if (Starts(u, QStringLiteral("GERAR_LOG=SIM"), 13)) o.ActivityLogOn = true;
    if (Starts(u, QStringLiteral("PDV"), 3)) o.PerRegisterCash = true;
    if (Starts(u, QStringLiteral("F9"), 2)) o.OpenPosAtStart = true;
    if (Starts(u, QStringLiteral("SERIE"), 5) || Starts(u, QStringLiteral("SÉRIE"), 5))
        o.FiscalSeries = IntegerOf(Copy(line, 7, 10));
    // The copy starts at the "=" itself, position 10, which NumberCharsOf then discards.
    if (Starts(u, QStringLiteral("LIMITENFE"), 9)) o.NfeLimit = StrToFloat(NumberCharsOf(Copy(line, 10, 20)));
    if (Starts(u, QStringLiteral("FONE1"), 5)) t.Fone1 = Trim(Copy(line, 7, 60));
    if (Starts(u, QStringLiteral("FONE2"), 5)) t.Fone2 = Trim(Copy(line, 7, 60));
    if (Starts(u, QStringLiteral("ETIQUETAPESO"), 12)) o.WeightLabel = true;
    if (Starts(u, QStringLiteral("FICHAPORFICHA=SIM"), 17)) o.TicketPerTicket = true;
    if (Starts(u, QStringLiteral("SEMCATRACA=SIM"), 14)) o.NoTurnstile = true;
    if (Starts(u, QStringLiteral("PONTINHO=SIM"), 12)) o.ShowMarkerImage = true;
    if (Starts(u, QStringLiteral("BUSCAPREÇO=SIM"), 14) || Starts(u, QStringLiteral("BUSCAPRECO=SIM"), 14))
        o.PriceCheckExport = true;
    if (Starts(u, QStringLiteral("SENHAPAINEL=SIM"), 15) || Starts(u, QStringLiteral("SENHAATENDIMENTO=SIM"), 20) ||
        Starts(u, QStringLiteral("SENHA_ATENDIMENTO=SIM"), 21)) {
        o.ServiceNumberPanel = true;
        o.ServiceNumberTicket = true;
    }
    // Lines apply in file order, so this switches both options off again after an earlier "=SIM"
    // line, and a later "=SIM" line switches them back on.
    if (Starts(u, QStringLiteral("SENHA_ATENDIMENTO=NÃO"), 21)) {
        o.ServiceNumberPanel = false;
        o.ServiceNumberTicket = false;
    }
    if (Starts(u, QStringLiteral("FICHA_GRUPO=SIM"), 15)) o.TicketPerGroup = true;
    if (Starts(u, QStringLiteral("FICHA_GRUPO=NÃO"), 15)) o.TicketPerGroup = false;
    if (Starts(u, QStringLiteral("FICHA_SEMVALOR=SIM"), 18)) o.TicketWithoutValue = true;
    if (Starts(u, QStringLiteral("NAOIMPRIMEFICHA=SIM"), 19)) o.NoTicketPrint = true;
    if (Starts(u, QStringLiteral("DUASVIAS=SIM"), 12)) o.TwoCopies = true;
    if (Starts(u, QStringLiteral("CONFIRMAITEM=NAO"), 16)) o.NoItemConfirm = true;
    if (Starts(u, QStringLiteral("MESAPORCAIXA="), 13)) o.TablesPerRegister = IntegerOf(Copy(line, 14, 5));
    if (Starts(u, QStringLiteral("SEMMESA=SIM"), 11)) o.NoTables = true;
    if (Starts(u, QStringLiteral("SOMESA"), 6)) o.GateEntry = true;
    if (Starts(u, QStringLiteral("UNICAIMPRESSORA=SIM"), 19)) o.SinglePrinter = true;
    if (Starts(u, QStringLiteral("VENDAABERTA=NAO"), 15)) o.NoOpenSales = true;
    if (Starts(u, QStringLiteral("PORPLACA=SIM"), 16)) o.PlateLookup = true;
    if (Starts(u, QStringLiteral("OCULTARVALORES=SIM"), 18)) o.HideValues = true;
    if (Starts(u, QStringLiteral("INICIAORCAMENTO=SIM"), 19)) o.StartAsQuote = true;
    if (Starts(u, QStringLiteral("DEPARTAMENTO"), 12)) {
        const QString value = Trim(AnsiUpperCase(Copy(line, 14, 10)));
        // A blank value leaves both department fields as they were; otherwise the two receive the
        // same code.
        if (!value.isEmpty()) o.DepartmentCode = o.StationDepartment = StrToInt(value);
    }
    if (Starts(u, QStringLiteral("NR_CAIXA"), 8)) {
        // The number stays text, so "NR_CAIXA=03" gives "03". HasRegisterLine is set even when no
        // digits follow, which lets a caller tell an empty entry from an absent one.
        t.RegisterField = DigitsOf(Copy(line, 9));
        t.HasRegisterLine = true;
    }
    if (Starts(u, QStringLiteral("F7="), 3)) {
        const QString layout = Trim(AnsiUpperCase(Copy(line, 4, 10)));
        if (layout == QLatin1String("CONTA")) o.F7PrintLayout = 0;
        else if (layout == QLatin1String("A4-1")) o.F7PrintLayout = 1;
        else if (layout == QLatin1String("A4-2")) o.F7PrintLayout = 2;
    }
    // Runs after each line and only ever sets the flag, so SinglePrinterPos also follows a
    // SinglePrinter that was already true on entry.
    if (o.SinglePrinter) o.SinglePrinterPos = true;
}

// Only these five options return to defaults; the others keep what the caller passed in unless a
// line changes them. The first line, index 0, is not read.
void ReadOptionLines(const QStringList& lines, TStationOptions& o, TOptionLineTexts& t)
{
    o.NfeLimit = 0;
    o.F7PrintLayout = 0;
    o.NoTables = false;
    o.ActivityLogOn = false;
    o.FiscalSeries = 1;
    for (int i = 1; i < lines.size(); ++i) ApplyOptionLine(lines[i], o, t);
}

TServerName ParseServerName(const QStringList& lines)
{
    TServerName r;
    for (int i = 1; i < lines.size(); ++i) {
        if (!r.ServerName.isEmpty()) break;
        const QString& line = lines[i];
        if (UpperCase(Copy(line, 1, 11)) != QLatin1String("SERVER NAME")) continue;
        r.RawValue = Copy(line, 13);
        r.ServerName = AnsiUpperCase(r.RawValue);
        const int colon = Pos(QStringLiteral(":"), r.ServerName);
        r.ServerHost = colon > 0 ? Copy(r.ServerName, 1, colon - 1) : QString();
    }
    return r;
}

// Spaces around the key and its case are ignored, so "Password = x" matches, while a line without
// "=" or starting with it does not.
bool IsPasswordLine(const QString& line)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    return eq > 0 && line.left(eq).trimmed().compare(QLatin1String("PASSWORD"), Qt::CaseInsensitive) == 0;
}

// Works on bytes so that everything outside the replaced line survives unchanged, whatever its
// encoding. Only the first password line is replaced, and a file without one comes back as it was.
QByteArray WithPasswordLine(const QByteArray& file, const QString& value)
{
    qsizetype start = 0;
    while (start < file.size()) {
        qsizetype end = file.indexOf('\n', start);
        if (end < 0) end = file.size();
        // The key is ASCII, so the line's own encoding does not matter to find it.
        QByteArray line = file.mid(start, end - start);
        const bool cr = line.endsWith('\r');
        if (cr) line.chop(1);
        // The carriage return was cut off for the test and is put back here; the line feed is
        // still the first byte of file.mid(end).
        if (IsPasswordLine(QString::fromLatin1(line)))
            return file.left(start) + "PASSWORD=" + value.toUtf8() + (cr ? "\r" : "") + file.mid(end);
        start = end + 1;
    }
    return file;
}

QStringList CompanyEntries(const QStringList& lines)
{
    QStringList entries;
    for (int i = 0; i + 1 < lines.size(); ++i) {
        if (UpperCase(Copy(lines[i], 1, 8)) == QLatin1String("EMPRESA=")) entries << Trim(Copy(lines[i], 9, 100));
    }
    return entries;
}

// A position outside 0 to 4 gives an empty name, which callers must check for.
QString ConfigFileForPosition(int position)
{
    switch (position) {
    case 0: return QStringLiteral("CONFIG.INI");
    case 1: return QStringLiteral("CONFIG2.INI");
    case 2: return QStringLiteral("CONFIG3.INI");
    case 3: return QStringLiteral("CONFIG4.INI");
    case 4: return QStringLiteral("CONFIG5.INI");
    default: return QString();
    }
}

// CONFIG.INI is left out, so index 0 here is position 1 of ConfigFileForPosition.
QStringList ChooserConfigFiles()
{
    return {QStringLiteral("CONFIG2.INI"), QStringLiteral("CONFIG3.INI"), QStringLiteral("CONFIG4.INI"),
            QStringLiteral("CONFIG5.INI")};
}

// Later rules override earlier ones: config series 1 with station series 5 gives 5, and a station
// series of 0 or less leaves 1. A company number of 11 digits, once punctuation is removed, gives
// 920 whatever the other two are.
int FiscalSeriesFor(int configSeries, int stationSeries, const QString& companyCnpj)
{
    int series = configSeries;
    if (stationSeries > 0) series = stationSeries;
    if (DigitsOf(companyCnpj).size() == 11) series = 920;
    return series;
}

// Selects the user's unclosed rows opened no earlier than the user's latest closing or, when
// nothing has been closed yet, than the latest opening still unclosed. The same user and register
// condition is repeated under the aliases f2 and f3, so the limit is computed over the same set of
// rows.
QStringList CaixaAbertoSql(bool perRegisterCash)
{
    const QString who =
        perRegisterCash
            ? QStringLiteral(
                  "cad_fechamento.usuario_codigo=:pUsuario and cad_fechamento.caixa_nrcaixa=cast(:pCaixa as integer)")
            : QStringLiteral("cad_fechamento.usuario_codigo=:pUsuario and "
                             "((cad_fechamento.caixa_nrcaixa=cast(:pCaixa as "
                             "integer))or(cad_fechamento.caixa_nrcaixa<>cast(:pCaixa as integer)))");
    return {
        QStringLiteral("select * from cad_fechamento"),
        QStringLiteral("where ") + who,
        QStringLiteral("and cad_fechamento.fechamento_data is null"),
        QStringLiteral("and cad_fechamento.fechamento_abertura>="),
        QStringLiteral("(select case when max(f2.fechamento_data) is null then"),
        QStringLiteral(" (select max(f3.fechamento_abertura) from cad_fechamento f3"),
        QStringLiteral("  where f3.fechamento_data is null and ") +
            QString(who).replace(QStringLiteral("cad_fechamento."), QStringLiteral("f3.")) + QStringLiteral(")"),
        QStringLiteral(" else max(f2.fechamento_data) end"),
        QStringLiteral(" from cad_fechamento f2 where ") +
            QString(who).replace(QStringLiteral("cad_fechamento."), QStringLiteral("f2.")) + QStringLiteral(")"),
        QStringLiteral("order by 1"),
    };
}

// Returns the parent of the database's folder, with its trailing separator.
// "SERVIDOR:C:\sys\db\a.fdb" gives "\\SERVIDOR\sys\", and "LOCALHOST:C:\sys\db\a.fdb" gives
// "C:\sys\".
QString FingerprintFolder(const QString& serverNameValue)
{
    QString v = serverNameValue;
    bool local = false;
    if (UpperCase(Copy(v, 1, 10)) == QLatin1String("LOCALHOST:")) {
        v = Copy(v, 11);
        local = true;
    }
    QString remoteHost;
    if (!local) {
        // host:path, with a Windows drive after the host ("SERVIDOR:C:\...") or a plain path.
        const int colon = v.indexOf(QLatin1Char(':'));
        // A colon at index 1 is a drive letter, so "C:\sys\db\a.fdb" stays a local path.
        if (colon > 1) {
            remoteHost = v.left(colon);
            v = v.mid(colon + 1);
        }
    }
    // Windows and local separators alike.
    int last = -1;
    for (int i = v.size() - 1; i >= 0; --i)
        if (v[i] == QLatin1Char('\\') || v[i] == QLatin1Char('/')) {
            last = i;
            break;
        }
    if (last < 0) return QString();
    QString folder = v.left(last); // the database's folder, without separator
    int up = -1;
    for (int i = folder.size() - 1; i >= 0; --i)
        if (folder[i] == QLatin1Char('\\') || folder[i] == QLatin1Char('/')) {
            up = i;
            break;
        }
    // A file directly under a drive root has no parent folder to return: "C:\a.fdb" leaves "C:",
    // and the result is empty.
    if (up < 0) return QString();
    folder = folder.left(up + 1);
    if (remoteHost.isEmpty()) return folder;
    remoteHost = ShareHost(remoteHost);
    if (remoteHost.isEmpty()) return QString();
    // Another server: its share, "\\host\" and the path without its drive.
    QString path = folder;
    if (path.size() >= 2 && path[1] == QLatin1Char(':')) path = path.mid(2);
    path.replace(QLatin1Char('/'), QLatin1Char('\\'));
    if (path.startsWith(QLatin1Char('\\'))) path = path.mid(1);
    return QStringLiteral("\\\\") + remoteHost + QStringLiteral("\\") + path;
}

// Cuts anything from the first slash, so "srv/3050" gives "srv". Other characters than ASCII
// letters, digits, "-", "_" and "." empty the result, which keeps separators out of the network
// path FingerprintFolder builds.
QString ShareHost(const QString& serverHost)
{
    const QString host = serverHost.section(QLatin1Char('/'), 0, 0).trimmed();
    if (host.isEmpty() || host == QLatin1String(".") || host == QLatin1String("..")) return QString();
    for (QChar c : host) {
        const bool plain = (c.unicode() < 128 && c.isLetterOrNumber()) || c == QLatin1Char('-') ||
                           c == QLatin1Char('_') || c == QLatin1Char('.');
        if (!plain) return QString();
    }
    return host;
}

} // namespace DadosRules
