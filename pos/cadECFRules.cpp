/*
 * Holds the data work behind the station settings screen, as free functions that take a dataset, a
 * database or a file path and keep no state of their own. Row defaults are written into a record
 * the caller has already put in insert state. Options travel from config.ini to TConfigOptions and
 * back through one table of key names, and from there to the login state. The functions that
 * change several rows do so inside a transaction guard that is committed at the end.
 */
#include "pos/cadECFRules.h"

#include "platform/data/DBTables.h"
#include "platform/rtl/IniFiles.h"

#include <QDir>
#include <QFileInfo>

namespace cadECFRules {

namespace {

// Stored in the printer columns as well as offered in the lists, so the two must stay the same
// text.
const QString kNone = QStringLiteral("NENHUMA");
const QString kSection = QStringLiteral("CONFIG");

void Set(TDataSet& ds, const char* name, const QString& value)
{
    ds.FieldByName(QLatin1String(name))->SetAsString(value);
}
void Set(TDataSet& ds, const char* name, int value) { ds.FieldByName(QLatin1String(name))->SetAsInteger(value); }

} // namespace

void InsertDefaults(TDataSet& ecf, double today)
{
    Set(ecf, "ECF_IMPRESSORA_FISCAL", kNone);
    // ECF_NRCAIXA is usually still empty at this point, which leaves just "CAIXA "; callers write
    // the description again once they have set the number.
    Set(ecf, "ECF_DESCRICAO", QStringLiteral("CAIXA ") + ecf.FieldByName(QStringLiteral("ECF_NRCAIXA"))->AsString());
    Set(ecf, "ECF_MODELODOC", QStringLiteral("2D"));
    Set(ecf, "ECF_SERIEDOC", QStringLiteral("2D"));
    ecf.FieldByName(QStringLiteral("ECF_DTINICIO"))->SetAsDateTime(today);
    Set(ecf, "ECF_STATUS", QStringLiteral("ATIVO"));
    Set(ecf, "ECF_FORCAR", QStringLiteral("S"));
    Set(ecf, "ECF_LINHAS_SALTAR", 0);
    Set(ecf, "ECF_MARGEM_ESQ", 0);
}

// Runs on a row that InsertDefaults has already filled, and replaces only the columns named here.
void FirstOpenDefaults(TDataSet& ecf, int registerNumber)
{
    Set(ecf, "ECF_GAVETA_SINAL_INVERTIDO", QStringLiteral("N"));
    Set(ecf, "ECF_NRCAIXA", QString::number(registerNumber));
    // The description was drawn before the number was known.
    Set(ecf, "ECF_DESCRICAO", QStringLiteral("CAIXA ") + QString::number(registerNumber));
    for (const char* c :
         {"ECF_IMPRESSORA_FISCAL", "ECF_PORTA_COMUNICACAO", "ECF_IMPRESSORA_NFISCAL", "ECF_IMPRIMIR_EM"})
        Set(ecf, c, kNone);
}

TNextStation NextStation(TDatabase& db)
{
    TQuery q(&db);
    // The register number is cast because text sorts differently: among "9" and "10" the largest
    // text is "9", while the cast gives 10 and so 11 as the next number. The column must therefore
    // hold numbers. The two maxima are independent and may come from different rows.
    q.SQL.SetText(QStringLiteral("select coalesce(max(cad_ecf.ecf_codigo), 0) as codigo, "
                                 "coalesce(max(cast(cad_ecf.ecf_nrcaixa as integer)), 0) as caixa from cad_ecf"));
    q.Open();
    return {q.FieldByName(QStringLiteral("CODIGO"))->AsInteger() + 1,
            q.FieldByName(QStringLiteral("CAIXA"))->AsInteger() + 1};
}

int StationCode(TDatabase& db, int registerNumber)
{
    // The cast lets a stored "03" match register 3. If several rows share the number, the one with
    // the lowest code is taken.
    const QVariant v = db.QueryValue(
        QStringLiteral("select first 1 cad_ecf.ecf_codigo from cad_ecf where cast(cad_ecf.ecf_nrcaixa as integer) = ? "
                       "order by cad_ecf.ecf_codigo"),
        {registerNumber});
    return v.isValid() && !v.isNull() ? v.toInt() : -1;
}

QStringList PrinterChoices(const QStringList& systemPrinters) { return QStringList{kNone} + systemPrinters; }

QStringList FiscalPorts()
{
    return {kNone,
            QStringLiteral("LPT1"),
            QStringLiteral("LPT2"),
            QStringLiteral("LPT3"),
            QStringLiteral("/dev/ttyS0"),
            QStringLiteral("/dev/ttyS1")};
}

QStringList CutModels()
{
    // The blank first entry lets the operator choose no model.
    return {QString(),
            QStringLiteral("BEMATECH MP2500"),
            QStringLiteral("BEMATECH MP20"),
            QStringLiteral("BEMATECH MP4000"),
            QStringLiteral("BEMATECH MP4200"),
            QStringLiteral("DARUMA"),
            QStringLiteral("DARUMA USB"),
            QStringLiteral("ELGIN"),
            QStringLiteral("EPSON"),
            QStringLiteral("GENERICA")};
}

QString BankAccountText(const QString& bank, const QString& agency, const QString& account)
{
    // Bank "X", agency "12" and account "34" give "X - AGÊNCIA: 12 - CONTA: 34". The settings
    // screen builds the same shape in SQL for its account list, so a change here belongs there
    // too.
    return bank + QStringLiteral(" - AGÊNCIA: ") + agency + QStringLiteral(" - CONTA: ") + account;
}

// ---- config.ini ------------------------------------------------------------------------------

QString ConfigIniPath(const QString& folder)
{
    const QDir dir(folder);
    // The folder is listed because a case-sensitive file system would not find "Config.INI" under
    // the lower-case name. When nothing matches, the lower-case path is returned for the file to
    // be created.
    for (const QString& e : dir.entryList(QDir::Files | QDir::Hidden))
        if (e.compare(QLatin1String("config.ini"), Qt::CaseInsensitive) == 0) return dir.filePath(e);
    return dir.filePath(QStringLiteral("config.ini"));
}

namespace {

struct TKey {
    const char* Name;
    // A pointer to member, so that the reading and writing loops can reach the flag in whichever
    // TConfigOptions they are given.
    bool TConfigOptions::*Flag;
};
// A new yes/no option needs its line here to be both read and written. F7 and MAX_COMANDA are not
// flags and are handled apart.
const TKey kFlags[] = {
    {"FICHA_SEMVALOR", &TConfigOptions::TicketWithoutValue},
    {"FICHAPORFICHA", &TConfigOptions::TicketPerItem},
    {"FICHA_GRUPO", &TConfigOptions::TicketPerGroup},
    {"DUASVIAS", &TConfigOptions::DeliveryTwoCopies},
    {"SENHA_ATENDIMENTO", &TConfigOptions::ServiceNumbers},
    {"AVISAR_SPED", &TConfigOptions::SpedReminder},
    {"CAIXA_ITENS", &TConfigOptions::ClosingWithItems},
    {"COM_ENTRADA", &TConfigOptions::SaleAfterEntry},
    {"GERAR_LOG", &TConfigOptions::ActivityLog},
};

} // namespace

TConfigOptions ReadConfig(const QString& path)
{
    TConfigOptions o;
    // Without a file the defaults of TConfigOptions stand: every flag off, F7 at 0 and no comanda
    // limit.
    if (!QFileInfo::exists(path)) return o;
    const rtl::TIniFile ini(path);
    for (const TKey& k : kFlags)
        o.*k.Flag = ini.ReadString(kSection, QLatin1String(k.Name), QString()) == QLatin1String("SIM");
    o.F7 = F7Index(ini.ReadString(kSection, QStringLiteral("F7"), QString()));
    o.MaxComanda = ini.ReadString(kSection, QStringLiteral("MAX_COMANDA"), QString());
    return o;
}

void WriteConfig(const QString& path, const TConfigOptions& o)
{
    rtl::TIniFile ini(path);
    // Index 0 is written as "CONTA", which F7Index reads back as 0 because it matches neither A4
    // value.
    ini.WriteString(kSection, QStringLiteral("F7"), F7Value(o.F7));
    for (const TKey& k : kFlags)
        ini.WriteString(kSection, QLatin1String(k.Name), o.*k.Flag ? QStringLiteral("SIM") : QStringLiteral("NÃO"));
    ini.WriteString(kSection, QStringLiteral("MAX_COMANDA"), o.MaxComanda);
    ini.UpdateFile();
}

void ApplyToLogin(const TConfigOptions& o, DadosRules::TStationOptions& login)
{
    login.F7PrintLayout = o.F7;
    login.TicketWithoutValue = o.TicketWithoutValue;
    // The two structures name this flag differently; it is the FICHAPORFICHA option on both sides.
    login.TicketPerTicket = o.TicketPerItem;
    login.TicketPerGroup = o.TicketPerGroup;
    login.TwoCopies = o.DeliveryTwoCopies;
    login.ServiceNumberTicket = o.ServiceNumbers;
    login.ActivityLogOn = o.ActivityLog;
}

QStringList F7Captions()
{
    return {QStringLiteral("IMPRIME CONTA DA MESA"), QStringLiteral("IMP. ORÇAMENTO A4 - UMA VIA"),
            QStringLiteral("IMP. ORÇAMENTO A4 - DUAS VIAS")};
}

int F7Index(const QString& value)
{
    if (value == QLatin1String("A4-1")) return 1;
    if (value == QLatin1String("A4-2")) return 2;
    return 0;
}

QString F7Value(int index)
{
    return index == 1 ? QStringLiteral("A4-1") : index == 2 ? QStringLiteral("A4-2") : QStringLiteral("CONTA");
}

// ---- Card administrators ---------------------------------------------------------------------

QList<TCardAdmin> ActiveCardAdmins(TDatabase& db)
{
    TQuery q(&db);
    q.SQL.SetText(QStringLiteral("select clientes.cod_cliente, clientes.fantasia from clientes "
                                 "where clientes.cli_admcartao = 'S' and clientes.cli_status = 'ATIVO' "
                                 "order by clientes.fantasia, clientes.cod_cliente"));
    // The code in the sort order keeps administrators with the same trade name in a steady
    // sequence, which matters to callers that refer to them by position.
    QList<TCardAdmin> list;
    for (q.Open(); !q.Eof(); q.Next())
        list.append({q.FieldByName(QStringLiteral("COD_CLIENTE"))->AsInteger(),
                     q.FieldByName(QStringLiteral("FANTASIA"))->AsString()});
    return list;
}

void MarkCardAdmins(TDatabase& db, const QList<int>& codes, bool automatic)
{
    // An empty choice opens no transaction.
    if (codes.isEmpty()) return;
    TTransactionGuard guard(&db, QStringLiteral("Impressoras: NFC-e automática no cartão"));
    for (int code : codes)
        db.ExecSQL(QStringLiteral("update clientes set clientes.cli_nfceautomatico = ? where clientes.cod_cliente = ?"),
                   {automatic ? QStringLiteral("S") : QStringLiteral("N"), code});
    guard.Commit();
}

void MarkAllCardAdmins(TDatabase& db, bool automatic)
{
    QList<int> codes;
    for (const TCardAdmin& a : ActiveCardAdmins(db)) codes.append(a.Code);
    MarkCardAdmins(db, codes, automatic);
}

int BancoNFCeHeight(int boxes)
{
    static const int heights[] = {195, 237, 278, 319, 364};
    // The count is held between 2 and kMaxOffered and then shifted to start at 0: 4 boxes take
    // heights[2], 278, while 1 box takes 195 and 9 boxes take 364. Raising kMaxOffered needs one
    // more height for each added box.
    return heights[qBound(2, boxes, kMaxOffered) - 2];
}

// ---- Closing -----------------------------------------------------------------------------

void LeaveReloadCommand(TDatabase& db, const QString& registerNumber)
{
    TTransactionGuard guard(&db, QStringLiteral("Impressoras: recarregar a fila"));
    // The delete comes first because the new row uses the fixed code 1, which an earlier command
    // may still hold.
    db.ExecSQL(QStringLiteral("delete from cad_comandos"));
    db.ExecSQL(QStringLiteral("insert into cad_comandos (comandos_codigo, comandos_nrcaixa, "
                              "comandos_descricao) values (1, ?, ?)"),
               {registerNumber, QStringLiteral("ATUALIZAR_FILA")});
    guard.Commit();
}

} // namespace cadECFRules
