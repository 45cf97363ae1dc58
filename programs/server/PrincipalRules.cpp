/*
 * Turns the pending lines of CAD_VENDAMOBILE into sales and printed tickets. TWaker counts
 * requests in QtEnvio, and IncluiVenda makes one pass over the pending orders for each. An order
 * runs in its own transaction: TOrderImport reads it again, composes from it, claims it by
 * deleting its lines, then writes the sale, its lines, the stock and the totals. Tickets are
 * printed after that work, so a printer failure is filed without undoing the sale. Errors are
 * sorted by type: a busy row leaves the order waiting, a failed step sets it aside, and other
 * errors restart the pass.
 */
#include "programs/server/PrincipalRules.h"

#include "core/DadosEstoque.h"
#include "platform/data/DBTables.h"
#include "platform/data/LockRetry.h"
#include "platform/data/StatementCache.h"
#include "platform/print/Printers.h"
#include "platform/print/ReceiptPrinter.h"
#include "platform/rtl/SysUtils.h"
#include "platform/win/Paths.h"
#include "pos/cadVendaMercadoMesas.h"
#include "programs/ventrax/VendaMobile.h"
#include "sales/SaleDocument.h"
#include "sales/SaleDocumentTable.h"
#include "sales/SaleLines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <map>
#include <vector>

namespace PrincipalRules {

using cadImprimeFichaRules::TTicket;

namespace {

constexpr int kBoxWidth = 265; // pixels of the wrapping box

// The last dash has no space after it: Dashes(3) gives "- - -", 5 characters, and Dashes(30) gives
// 59. The count must be at least 1.
QString Dashes(int count) { return QStringLiteral("- ").repeated(count - 1) + QLatin1Char('-'); }
QString Format(rtl::Currency v) { return rtl::FormatCurr(QStringLiteral("########0.00"), v); }

// Keeps null apart from 0, which a plain toInt would merge. ComposeTickets compares tables in this
// form, so two lines without a table match each other.
std::optional<int> IntOf(const QVariant& v)
{
    if (v.isNull()) return std::nullopt;
    return v.toInt();
}
// The order's amounts are double columns: read to four decimals, as a field's AsCurrency reads them.
rtl::Currency Money(const QVariant& v) { return v.isNull() ? rtl::Currency() : rtl::Currency(v.toDouble()); }

// Changes the ticket's current font. Wrapped measures with the size held there, so Set has to come
// before it.
void Set(TTicket& t, int size, bool bold)
{
    t.Cur.Face = QStringLiteral("Tahoma");
    t.Cur.Size = size;
    t.Cur.Bold = bold;
}

// The text is wrapped before the prefix is put on, so the prefix is not counted in the measured
// width.
void Wrapped(TTicket& t, const QString& text, const QString& prefix)
{
    for (const QString& line : Wrap(text, t.Cur.Size)) t.Add(prefix + line);
}

void Logo(TTicket& t, const QString& logo)
{
    // A missing picture is passed over, so a ticket still prints without its logo.
    if (!logo.isEmpty() && QFileInfo::exists(logo)) t.AddPicture(logo, QString());
}

// The number printed after this label is the line's Mesa and not its MesaComanda.
QString Comanda(const TTicketLine& l)
{
    return l.HasTable() ? QStringLiteral(" Comanda: ") + QString::number(*l.Mesa)
                        : QStringLiteral(" Comanda: P/ENTREGA");
}

// Starts the ticket that holds several lines. Customer, table and user come from the group's first
// line, and empty names leave out their whole row.
void Header(TTicket& t, const TTicketLine& first, const TTicketContext& c)
{
    t.Clear();
    Logo(t, c.Logo);
    Set(t, 16, false);
    t.Add(QStringLiteral(" Data: ") + c.Now.toString(QStringLiteral("dd/MM HH:mm")));
    if (!first.NotaIdentificacao.isEmpty()) t.Add(QStringLiteral(" Cliente: ") + first.NotaIdentificacao.toUpper());
    t.Add(Comanda(first));
    if (!first.Login.isEmpty()) t.Add(QStringLiteral(" Usuário: ") + first.Login);
    t.Add(QStringLiteral(" -").repeated(32));
}

// Like Header, but for the one-unit tickets: smaller type and the time to the second. It ends by
// setting size 16, in which the dashed rule is then added.
void UnitHeader(TTicket& t, const TTicketLine& l, const TTicketContext& c)
{
    t.Clear();
    Logo(t, c.Logo);
    Set(t, 10, false);
    t.Add(QStringLiteral(" Data: ") + c.Now.toString(QStringLiteral("dd/MM HH:mm:ss")));
    if (!l.NotaIdentificacao.isEmpty()) t.Add(QStringLiteral(" Cliente: ") + l.NotaIdentificacao.toUpper());
    t.Add(Comanda(l));
    if (!l.Login.isEmpty()) t.Add(QStringLiteral(" Usuário: ") + l.Login);
    Set(t, 16, false);
    t.Add(QStringLiteral(" -").repeated(32));
}

// Writes one order line and its closing rule. It sets its own sizes and ends at 16, so callers can
// add line after line without restoring the font.
void LineBody(TTicket& t, const TTicketLine& l, const QString& text)
{
    Set(t, 16, false);
    Wrapped(t, text, QStringLiteral(" "));
    // The comparison is exact, so the pizza details appear only for a line named "PIZZA" in
    // capitals with nothing after it.
    if (l.Nome == QLatin1String("PIZZA")) {
        Set(t, 10, false);
        t.Add(QStringLiteral("  TAMANHO: ") + l.PizzaTamanho);
        t.Add(l.PizzaBorda == QLatin1String("S") ? QStringLiteral("  BORDA RECHEADA: SIM")
                                                 : QStringLiteral("  BORDA RECHEADA: NÃO"));
        if (!l.PizzaSaborBorda.isEmpty()) t.Add(QStringLiteral("  BORDA: ") + l.PizzaSaborBorda);
        // Empty flavours are skipped without renumbering: with the first and third filled, the
        // ticket shows SABOR1 and SABOR3.
        for (int i = 0; i < 5; ++i)
            if (!l.PizzaSabor[i].isEmpty())
                Wrapped(t, QStringLiteral("SABOR%1: ").arg(i + 1) + l.PizzaSabor[i], QStringLiteral("  "));
    }
    if (!l.Obs.isEmpty()) {
        Set(t, 12, true);
        Wrapped(t, QStringLiteral("OBS:") + l.Obs, QStringLiteral(" "));
    }
    Set(t, 10, false);
    t.Add(Dashes(30));
    Set(t, 16, false);
}

void Footer(TTicket& t, const TTicketContext& c)
{
    Set(t, 10, true);
    t.Add(QLatin1Char(' ') + c.Rodape);
}

// Adds the address block below the lines. Only the size is changed after the heading, so the
// details stay in bold.
void Delivery(TTicket& t, const TTicketLine& l)
{
    Set(t, 10, true);
    t.Add(Dashes(23));
    t.Add(QStringLiteral("- - - - DADOS P/ ENTREGA  - - - -"));
    t.Add(Dashes(23));
    t.Cur.Size = 8;
    t.Add(QStringLiteral("CLIENTE: ") + l.Identificacao.toUpper());
    t.Add(QStringLiteral("TELEFONE: ") + l.Telefone);
    t.Add(QStringLiteral("LOCAL: ") + l.Local.toUpper());
    t.Add(QStringLiteral("OBS: ") + l.ObsEntrega.toUpper());
    t.Add(Dashes(23));
}

} // namespace

// ---- Tickets ---------------------------------------------------------------------------------

QStringList Wrap(const QString& text, int points) { return print::BreakToWidth(text, points, kBoxWidth); }

// Tries the two files in this order and takes the first that exists. An empty result makes Logo
// add nothing.
QString LogoFile()
{
    for (const char* f : {"c:\\rivurudi\\mirav\\imagens\\cupom.bmp", "c:\\rivurudi\\mirav\\imagens\\corvel.bmp"}) {
        const QString path = win::MapPath(QLatin1String(f));
        if (QFileInfo::exists(path)) return path;
    }
    return QString();
}

// Reads the lines of an order whose product group names a printer in the given column, which must
// be 0, 1 or 2. Groups with an empty printer or NENHUMA drop out, so an order can give no lines
// for a column.
QList<TTicketLine> TicketLines(TDatabase& db, int order, int column)
{
    static const char* const kPrinter[3] = {"grupo_impressora", "grupo_impressora2", "grupo_impressora3"};
    // The column name comes from the fixed table above, as a name cannot be bound as a parameter.
    // The sort uses select positions: 7 is grupo_impressora3, 21 the group, 1 the item, 2 the
    // table. A column inserted in the middle would shift these numbers and the r[n] indexes below.
    const QString sql =
        QStringLiteral(
            "select m.vendamobile_item, m.vendamobile_mesa, m.vendamobile_mesacomanda, "
            "coalesce(m.vendamobile_descricao, p.nome_produto) as nome_produto, g.grupo_impressora, "
            "g.grupo_impressora2, g.grupo_impressora3, m.vendamobile_qtde, m.vendamobile_unidade, m.vendamobile_obs, "
            "m.pizza_tamanho, m.pizza_borda, m.pizza_saborborda, m.pizza_sabor1, m.pizza_sabor2, m.pizza_sabor3, "
            "m.pizza_sabor4, m.pizza_sabor5, m.nota_identificacao, u.login, p.codigo_grupo, "
            "m.vendamobile_identificacao, m.vendamobile_telefone, m.vendamobile_local, m.vendamobile_obsentrega, "
            "m.vendamobile_valor, m.vendamobile_unit "
            "from cad_vendamobile m join produtos p on p.cod_produto=m.cod_produto "
            "join grupo g on g.codigo_grupo=p.codigo_grupo left join usuarios u on u.codigo=m.usuario_codigo "
            "where m.vendamobile_codigo=? and m.vendamobile_excluido is null and "
            "coalesce(g.%1,'') not in ('', 'NENHUMA') order by 7, 21, 1, 2")
            .arg(QLatin1String(kPrinter[column]));
    QList<TTicketLine> out;
    for (const QVariantList& r : data::CachedRows(db, sql, {order})) {
        TTicketLine l;
        l.Item = r[0].toInt();
        l.Mesa = IntOf(r[1]);
        l.MesaComanda = IntOf(r[2]);
        l.Nome = r[3].toString();
        for (int i = 0; i < 3; ++i) l.Impressora[i] = r[4 + i].toString();
        l.Qtde = r[7].toDouble();
        l.Unidade = r[8].toString();
        l.Obs = r[9].toString();
        l.PizzaTamanho = r[10].toString();
        l.PizzaBorda = r[11].toString();
        l.PizzaSaborBorda = r[12].toString();
        for (int i = 0; i < 5; ++i) l.PizzaSabor[i] = r[13 + i].toString();
        l.NotaIdentificacao = r[18].toString();
        l.Login = r[19].toString();
        l.Grupo = r[20].toInt();
        l.Identificacao = r[21].toString();
        l.Telefone = r[22].toString();
        l.Local = r[23].toString();
        l.ObsEntrega = r[24].toString();
        l.Valor = Money(r[25]);
        l.Unit = Money(r[26]);
        out << l;
    }
    return out;
}

// Groups neighbouring lines by table and makes either one ticket for a group or one for each unit
// sold. Lines for tables 5, 5 and 7 give two tickets in the first mode. In the second, with
// quantities 2, 1 and 1, they give four.
QList<TTicketJob> ComposeTickets(const QList<TTicketLine>& lines, int column, const TTicketContext& c)
{
    QList<TTicketJob> out;
    if (lines.isEmpty()) return out;
    // Every ticket of the column goes to the printer its first line names.
    const QString printer = lines.first().Impressora[column];
    // Both indexes mark the group as i up to but not including end. Since end starts at i + 1, a
    // group has at least one line and the loop moves on.
    qsizetype i = 0;
    while (i < lines.size()) {
        // The lines of one table make a ticket; a line of another table starts the next one.
        qsizetype end = i + 1;
        while (end < lines.size() && lines[end].Mesa == lines[i].Mesa) ++end;
        TTicketJob job;
        job.Printer = printer;
        if (!c.FichaPorFicha) Header(job.Ticket, lines[i], c);
        for (qsizetype k = i; k < end; ++k) {
            const TTicketLine& l = lines[k];
            if (c.FichaPorFicha) {
                // The quantity rounded half to even; 0 gives one ticket, a negative count none.
                int units = int(rtl::RoundDecimals(l.Qtde, 0, rtl::Half::ToEven));
                // Quantities 0 and 0.5 both round to 0 and still print one ticket; 2.5 rounds to 2
                // and prints two.
                if (units == 0) units = 1;
                for (int u = 0; u < units; ++u) {
                    TTicketJob one;
                    one.Printer = printer;
                    UnitHeader(one.Ticket, l, c);
                    LineBody(one.Ticket, l, QStringLiteral("1-") + l.Nome + QLatin1Char(' ') + Format(l.Unit));
                    Footer(one.Ticket, c);
                    out << one;
                }
            } else {
                LineBody(job.Ticket, l,
                         rtl::FloatToStr(l.Qtde) + QLatin1Char('-') + l.Nome + QLatin1Char(' ') + Format(l.Valor));
            }
        }
        if (!c.FichaPorFicha) {
            // The address block is taken from the group's last line. It is added for no table or
            // for a table from 500 up: table 499 gets none, table 500 does.
            const TTicketLine& last = lines[end - 1];
            if (!last.HasTable() || *last.Mesa >= 500) Delivery(job.Ticket, last);
            Footer(job.Ticket, c);
            out << job;
        }
        i = end;
    }
    return out;
}

// Returns an empty text on success and a reason otherwise. The printer object is shared, so a
// printer chosen here is still the current one when the next job arrives.
QString PrintOnPrinter(const TTicketJob& job)
{
    TPrinter& printer = Printer();
    printer.Title = QStringLiteral("MIRAV FICHA");
    const QString wanted = cadImprimeFichaRules::ShareName(job.Printer.trimmed()).toUpper();
    // Kept when it is the current printer; else the installed one of that name, else the current.
    if (!wanted.isEmpty() && printer.PrinterName().toUpper() != wanted) printer.SetPrinterByName(wanted);
    if (!printer.PrintRichText(QStringLiteral("MIRAV MOBILE"), job.Ticket.Html())) {
        // An empty reason would be read as success by PrintTickets, so a message naming the
        // printer takes its place.
        const QString why = printer.LastError();
        return why.isEmpty() ? QStringLiteral("Falha ao imprimir em \"%1\".").arg(printer.PrinterName()) : why;
    }
    return QString();
}

QString ErrorFilePath(const QDateTime& now)
{
    // Strips the separators, which cannot stand in a file name: 14:07:09 becomes 140709.
    auto digits = [](QString s) { return s.remove(QRegularExpression(QStringLiteral("[^0-9]"))); };
    return win::MapPath(QStringLiteral("c:\\rivurudi\\erros\\")) + QLatin1Char('/') +
           digits(now.toString(QStringLiteral("dd/MM/yyyy"))) + QLatin1Char('-') +
           digits(now.toString(QStringLiteral("HH:mm:ss"))) + QStringLiteral(".txt");
}

void WriteErrorFile(const QDateTime& now, const QString& text)
{
    // The name depends on the time to the second, and an existing file of that name is replaced.
    const QString path = ErrorFilePath(now);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write((text + QStringLiteral("\r\n")).toUtf8());
}

// Runs the jobs one by one and returns how many succeeded. A returned text and a thrown exception
// both count as a failure of that job alone; it is filed and the next one is tried.
int PrintTickets(const QList<TTicketJob>& jobs, const TPrintJob& print, const std::function<QDateTime()>& clock)
{
    int printed = 0;
    for (const TTicketJob& job : jobs) {
        QString error;
        try {
            error = print(job);
        } catch (const std::exception& e) {
            error = QString::fromUtf8(e.what());
        }
        if (error.isEmpty()) ++printed;
        else WriteErrorFile(clock(), QStringLiteral("IMPRIMIR - ") + error);
    }
    return printed;
}

// ---- The importer ----------------------------------------------------------------------------

namespace {

// A pending line with its employee's commission and bonus.
struct TPending {
    // Numbers that decide something are converted, while columns that are mostly copied into the
    // sale stay as variants so that a null is still a null when written.
    int Codigo = 0, Item = 0;
    std::optional<int> Mesa, MesaComanda, Produto, Funcionario, Usuario;
    double Qtde = 0;
    rtl::Currency Unit{}, Valor{};
    QVariant Unidade, Obs, Descricao, PizzaMetro, PizzaBorda, PizzaTamanho, PizzaSaborBorda;
    QVariant PizzaSabor[5];
    QString NotaIdentificacao;
    QVariant Identificacao, Telefone, Local, ObsEntrega;
    QVariant FuncBonus;
    double PcServico = 0, PcProduto = 0;
    // Null, 0 and negative tables all mean a delivery order.
    bool HasTable() const { return Mesa && *Mesa > 0; }
};

// These nulls still carry a type, unlike a bare QVariant, so a bound null says which kind of value
// it stands for.
QVariant NullText() { return QVariant(QMetaType(QMetaType::QString)); }
QVariant NullInt() { return QVariant(QMetaType(QMetaType::Int)); }
// An empty text is stored as null.
QVariant TextOrNull(const QVariant& v) { return v.isNull() || v.toString().isEmpty() ? NullText() : v; }
// Null is tested first, because converting it to text would turn it into an empty string.
QVariant Upper(const QVariant& v) { return v.isNull() ? v : QVariant(v.toString().toUpper()); }

// Every pending line, or those of one order (`order` above 0).
std::vector<TPending> ReadPending(TDatabase& db, int order = 0)
{
    std::vector<TPending> out;
    // The SQL condition and the parameter list below depend on the same test, so the placeholder
    // and its value come and go together.
    const QString one = order > 0 ? QStringLiteral("and m.vendamobile_codigo=? ") : QString();
    // The left join keeps lines whose employee is missing. Sorting by order and item fixes which
    // line is an order's first, and Run takes the sale's identification from that one. The r[n]
    // indexes below follow the select list.
    for (const QVariantList& r : data::CachedRows(
             db,
             QStringLiteral(
                 "select m.vendamobile_codigo, m.vendamobile_item, m.vendamobile_mesa, m.vendamobile_qtde, "
                 "m.vendamobile_unidade, m.vendamobile_unit, m.vendamobile_valor, m.vendamobile_obs, "
                 "m.cod_produto, m.cod_funcionario, m.usuario_codigo, m.vendamobile_mesacomanda, m.pizza_metro, "
                 "m.pizza_borda, m.pizza_tamanho, m.pizza_sabor1, m.pizza_sabor2, m.pizza_sabor3, "
                 "m.pizza_sabor4, m.pizza_sabor5, m.pizza_saborborda, m.nota_identificacao, "
                 "m.vendamobile_identificacao, m.vendamobile_telefone, m.vendamobile_local, "
                 "m.vendamobile_obsentrega, m.vendamobile_descricao, f.func_bonus, f.pc_servico, f.pc_produto "
                 "from cad_vendamobile m left join funcionario f on f.cod_funcionario=m.cod_funcionario "
                 "where m.vendamobile_excluido is null %1order by m.vendamobile_codigo, m.vendamobile_item")
                 .arg(one),
             order > 0 ? QVariantList{order} : QVariantList{})) {
        TPending l;
        l.Codigo = r[0].toInt();
        l.Item = r[1].toInt();
        l.Mesa = IntOf(r[2]);
        l.Qtde = r[3].toDouble();
        l.Unidade = r[4];
        l.Unit = Money(r[5]);
        l.Valor = Money(r[6]);
        l.Obs = r[7];
        l.Produto = IntOf(r[8]);
        l.Funcionario = IntOf(r[9]);
        l.Usuario = IntOf(r[10]);
        l.MesaComanda = IntOf(r[11]);
        l.PizzaMetro = r[12];
        l.PizzaBorda = r[13];
        l.PizzaTamanho = r[14];
        for (int i = 0; i < 5; ++i) l.PizzaSabor[i] = r[15 + i];
        l.PizzaSaborBorda = r[20];
        l.NotaIdentificacao = r[21].toString();
        l.Identificacao = r[22];
        l.Telefone = r[23];
        l.Local = r[24];
        l.ObsEntrega = r[25];
        l.Descricao = r[26];
        // Kept as a variant, since AddLine treats null and an empty text differently.
        l.FuncBonus = r[27];
        // A missing employee or rate reads as 0, which AddLine takes as no commission.
        l.PcServico = r[28].toDouble();
        l.PcProduto = r[29].toDouble();
        out.push_back(std::move(l));
    }
    return out;
}

// A labelled step that failed: the order is set aside with the label and the message.
struct EStepFailed {
    // The struct does not derive from std::exception, so handlers for that type let it pass and
    // IncluiVenda catches it by name.
    QString Text;
};

// The claim failed: run the order once more before it counts as the step's failure.
struct EClaimFailed {
    // A separate type, so that the retry in IncluiVenda answers a failed claim and not the failure
    // of a later step.
    QString Text;
};

// The orders' lines by order, in the order their first lines came.
std::vector<std::pair<int, std::vector<TPending>>> ByOrder(std::vector<TPending> lines)
{
    // The map holds positions in this vector, which keeps the order of arrival. Lines of orders 7,
    // 9, 7 give order 7 with two lines, then order 9 with one.
    std::vector<std::pair<int, std::vector<TPending>>> out;
    std::map<int, size_t> index;
    for (TPending& l : lines) {
        // The size before the push is the index the new entry will get; when the order is already
        // known, emplace changes nothing and returns its old index.
        auto [it, added] = index.emplace(l.Codigo, out.size());
        if (added) out.push_back({l.Codigo, {}});
        out[it->second].second.push_back(std::move(l));
    }
    return out;
}

// The industrialised kinds take the company's industrial codes.
bool Industrialised(const QString& kind)
{
    // The comparison is exact, accents included. The accented kind needs QStringLiteral, as
    // QLatin1String would read its bytes one by one.
    return kind == QLatin1String("PRODUTO EM PROCESSO") || kind == QLatin1String("PRODUTO ACABADO") ||
           kind == QStringLiteral("MATÉRIA-PRIMA");
}

struct TCompany {
    QString Cfop, Cst, CfopSbst, CstSbst, CfopInd, CstInd, CfopIndSbst, CstIndSbst;
};

TCompany ReadCompany(TDatabase& db)
{
    const QVariantList r = data::CachedRow(
        db, QStringLiteral("select first 1 COD_CFOP, CST_VENDA, COD_CFOP_SBST, CST_VENDA_SBT, COD_CFOP_IND, "
                           "CST_VENDA_IND, COD_CFOP_IND_SBST, CST_VENDA_IND_SBT from EMPRESA"));
    TCompany c;
    // Without a company row the codes stay empty, and AddLine stores null unless the product has
    // its own.
    if (r.isEmpty()) return c;
    c.Cfop = r[0].toString();
    c.Cst = r[1].toString();
    c.CfopSbst = r[2].toString();
    c.CstSbst = r[3].toString();
    c.CfopInd = r[4].toString();
    c.CstInd = r[5].toString();
    c.CfopIndSbst = r[6].toString();
    c.CstIndSbst = r[7].toString();
    return c;
}

// One order in its transaction, and what it leaves for after the commit.
class TOrderImport {
public:
    // Keeps references and copies nothing, so the arguments must outlive the object.
    TOrderImport(TDatabase& db, const TSettings& s, const THooks& h, const TCompany& company,
                 const SaleLines::TSaleSettings& lines)
        : db_(db), s_(s), h_(h), company_(company), lines_(lines)
    {
    }

    // False when the order's lines were no longer pending (another importer took them).
    bool Run(int order, TState& state);
    // Holds the tickets of the latest Run, so the caller prints them before the next order is run.
    QList<TTicketJob> Jobs;

private:
    // Runs one named part of the import and sorts what it throws. Lock trouble goes on unchanged,
    // so that the order can be tried again; other standard exceptions become EStepFailed with the
    // label in front. The BeforeStep hook is inside the try, so its exceptions are treated alike.
    template <typename F> void Step(const QString& label, F&& body)
    {
        try {
            if (h_.BeforeStep) h_.BeforeStep(label);
            body();
        } catch (const EStepFailed&) {
            // A failure that already has a label keeps it and does not get a second one.
            throw;
        } catch (const data::ERowBusy&) {
            // Must not get a label: IncluiVenda counts this type as busy and leaves the order for
            // later instead of setting it aside.
            throw;
        } catch (const std::exception& e) {
            // A station holding a row runs the order again; anything else is the step's failure.
            if (data::IsLockConflict(e)) throw;
            throw EStepFailed{label + QString::fromUtf8(e.what())};
        }
    }
    void AddLine(int sale, const TPending& l, const QDateTime& now);

    TDatabase& db_;
    const TSettings& s_;
    const THooks& h_;
    const TCompany& company_;
    const SaleLines::TSaleSettings& lines_;
};

// Builds a request from the pending line, lets SaleLines prepare it and commits the plan to the
// sale. It runs inside a Step, so a plain error thrown here sets the order aside and a busy row
// lets it wait.
void TOrderImport::AddLine(int sale, const TPending& l, const QDateTime& now)
{
    // A line without a product asks for code 0, and if no such row is found the message names 0.
    const int product = l.Produto.value_or(0);
    const std::optional<SaleLines::TProductRow> row = SaleLines::ReadProductRow(db_, product, now.date());
    if (!row) throw EDatabaseError(QStringLiteral("Produto %1 não cadastrado.").arg(product));
    const QVariantList extra =
        data::CachedRow(db_, QStringLiteral("select NCM, PROD_SUBST from PRODUTOS where COD_PRODUTO=?"), {product});
    const bool service = row->TipoItem == QStringLiteral("SERVIÇO");
    const double qtde = l.Qtde;
    SaleLines::TLineRequest r;
    r.Product = product;
    r.Row = row;
    r.Quantity = qtde;
    r.Start = now;
    r.MarkPrinted = true;
    r.OwnStockRule = true;
    r.QuantityAsShown = true;
    if (!l.Descricao.isNull() && !l.Descricao.toString().trimmed().isEmpty()) r.Description = l.Descricao.toString();
    // Guards the division by the quantity below. With 0 or less, the request goes on without a
    // price and without the CST column.
    if (qtde > 0) {
        // The order's value is the gross; a promotion of the day lowers it to its price.
        const std::optional<SaleLines::TPromotionRow> promotion =
            SaleLines::ReadPromotion(db_, product, SaleLines::TPromotionKind::Ordinary, 0, 0, now.date());
        SaleLines::TLineRequest::TPriced p;
        p.Gross = l.Valor;
        // With a value of 20.00, a quantity of 2 and a promotion at 8.00, the discount is 20.00 -
        // 16.00 = 4.00 and the sold value 16.00. Without a promotion the discount is 0.
        p.Discount = promotion ? rtl::RoundCents(l.Valor - rtl::Currency(promotion->Valor * qtde)) : rtl::Currency();
        p.Sold = l.Valor - p.Discount;
        // Taken from the gross value, before the discount, and kept to four decimals: 10.00 for 3
        // units gives 3.3333.
        p.UnitPrice = rtl::RoundDecimals(l.Valor.ToDouble() / qtde, 4);
        p.StockQuantity = qtde;
        p.Cost = row->Custo;
        const QString unit = l.Unidade.toString();
        p.Unit = unit.isEmpty() ? row->Unidade : unit;
        // The company's pair by the product's kind and substitution, the product's own over it.
        const bool subst = extra.value(1).toString() == QLatin1String("S");
        QString cfop, cst;
        if (Industrialised(row->TipoItem)) {
            cfop = subst ? company_.CfopIndSbst : company_.CfopInd;
            cst = subst ? company_.CstIndSbst : company_.CstInd;
        } else {
            cfop = subst ? company_.CfopSbst : company_.Cfop;
            cst = subst ? company_.CstSbst : company_.Cst;
        }
        if (!row->CfopDentro.isEmpty()) cfop = SaleLines::CfopMask(row->CfopDentro);
        if (!row->CstDentro.isEmpty()) cst = row->CstDentro;
        // An empty code is stored as null, as is the CST below.
        p.Cfop = cfop.isEmpty() ? NullText() : QVariant(cfop);
        r.Priced = p;
        r.Columns << std::pair{QStringLiteral("CST"), cst.isEmpty() ? NullText() : QVariant(cst)};
    }
    // One rate above 0 is enough. Without either, TIPOVENDAITEM is null, whatever the product's
    // kind.
    const bool commissioned = l.PcServico > 0 || l.PcProduto > 0;
    r.Columns << std::pair{QStringLiteral("TIPOVENDAITEM"),
                           commissioned ? QVariant(service ? QStringLiteral("SERVIÇO") : QStringLiteral("PRODUTO"))
                                        : NullText()};
    r.Columns << std::pair{QStringLiteral("NCM"), extra.value(0)};
    // These columns are given an explicit 0 so that they do not depend on a default.
    for (const char* zero : {"JUROS", "VL_FRETE", "VL_SEGURO", "VL_OUTRAS_DESP", "BC_ICMS_ST", "VL_ICMS_SUBST",
                             "BC_ICMS", "PC_ICMS", "VL_ICMS", "PC_IPI", "VL_IPI"})
        r.Columns << std::pair{QString::fromLatin1(zero), QVariant(0.0)};
    r.Columns << std::pair{QStringLiteral("USUARIO_INICIOU"), l.Usuario ? QVariant(*l.Usuario) : NullInt()};
    // Codes of 0 or below stand for no employee and are stored as null.
    r.Columns << std::pair{QStringLiteral("COD_FUNCIONARIO"),
                           l.Funcionario && *l.Funcionario > 0 ? QVariant(*l.Funcionario) : NullInt()};
    r.Columns << std::pair{QStringLiteral("VENDAITEM_OBSERVACAO"), l.Obs};
    r.Columns << std::pair{QStringLiteral("PIZZA_METRO"), TextOrNull(l.PizzaMetro)};
    r.Columns << std::pair{QStringLiteral("PIZZA_BORDA"), TextOrNull(l.PizzaBorda)};
    r.Columns << std::pair{QStringLiteral("PIZZA_SABORBORDA"), TextOrNull(l.PizzaSaborBorda)};
    r.Columns << std::pair{QStringLiteral("PIZZA_TAMANHO"), TextOrNull(l.PizzaTamanho)};
    for (int i = 0; i < 5; ++i)
        r.Columns << std::pair{QStringLiteral("PIZZA_SABOR%1").arg(i + 1), TextOrNull(l.PizzaSabor[i])};
    r.Columns << std::pair{QStringLiteral("PC_COMISSAO"),
                           SaleLines::SellerCommission(service, l.PcServico, l.PcProduto, row->PcComissao)};
    // The token bonus: an employee without the mark (a missing one counts as marked) earns none;
    // a line of no value earns its tokens at 0 per cent.
    const bool bonus = l.FuncBonus.isNull() || !l.FuncBonus.toString().isEmpty();
    // A null mark and a filled one both earn tokens; an empty text gives a blank TTokens. The
    // lambda below writes a missing value as a null of type double.
    const SaleLines::TTokens tokens = bonus ? SaleLines::Tokens(row->Fichas, qtde, l.Valor) : SaleLines::TTokens{};
    auto optional = [](const std::optional<double>& v) {
        return v ? QVariant(*v) : QVariant(QMetaType(QMetaType::Double));
    };
    r.Columns << std::pair{QStringLiteral("FICHAS"), optional(tokens.Fichas)};
    r.Columns << std::pair{QStringLiteral("VL_COMISSAO_BONUS"), optional(tokens.VlBonus)};
    r.Columns << std::pair{QStringLiteral("PC_COMISSAO_BONUS"), optional(tokens.PcBonus)};

    // The document carries just the sale's number and status; the sale's other lines are not
    // loaded for it.
    SaleDocument::TSaleDocument document;
    document.Header.NotaFiscal = sale;
    document.Header.Status = QStringLiteral("NORMAL");
    SaleLines::TStationContext station;
    station.UserCode = l.Usuario.value_or(0);
    const SaleLines::TLinePlan plan = SaleLines::Prepare(db_, document, r, lines_, station);
    // A refusal at this point comes before Commit. Not found gets the same wording as the check at
    // the top, and other refusals bring their own message.
    if (plan.Refused()) {
        if (plan.Refusal == SaleLines::TRefusal::NotFound)
            throw EDatabaseError(QStringLiteral("Produto %1 não cadastrado.").arg(product));
        throw EDatabaseError(plan.Message);
    }
    // The order was built at the terminal: its pizza, its restricted products and its stock are as taken.
    SaleLines::TAnswers answers;
    answers.Built = true;
    answers.RestrictedAuthorised = true;
    answers.TakeFromStock = true;
    const SaleLines::TLineResult stored = SaleLines::Commit(db_, document, plan, answers, lines_, station);
    // Thrown as ERowBusy so that Step lets it through and the order stays pending; the plain error
    // on the next line would set it aside.
    if (stored.Refusal == SaleLines::TRefusal::Busy) throw data::ERowBusy(stored.Message);
    if (!stored.Stored()) throw EDatabaseError(stored.Message);
}

// Imports one order from claim to totals. The caller's state and the finished job list are filled
// at the very end, so a run that throws leaves that state as it was. It may be called again for
// the same order after a lock conflict or a failed claim.
bool TOrderImport::Run(int order, TState& state)
{
    // A repeated run must not add to the tickets of the attempt before it.
    Jobs.clear();
    // The order's lines read again in its transaction: the pass's read may have met the order
    // while its writer committed and seen only some of its lines (a read-committed scan sees each
    // row as it is when it gets there); committed whole, the order is whole here.
    const std::vector<TPending> pending = ReadPending(db_, order);
    if (pending.empty()) return false;
    // Changes are gathered in this copy and handed back after the last step.
    TState after = state;
    // Taken once, so the sale, its lines and its tickets carry the same time even when the import
    // takes a while.
    const QDateTime now = h_.Clock();
    // The tickets list the order's lines as they are pending, read before the claim removes them.
    QList<TTicketLine> tickets[3];
    for (int k = 0; k < 3; ++k) tickets[k] = TicketLines(db_, order, k);
    // The claim: the lines read are this importer's once they are deleted here.
    int claimed = 0;
    try {
        Step(QStringLiteral("REMOVE DA FILA 1- "), [&] {
            // The number of rows deleted is the proof of ownership, and the checks below compare
            // it with the number read.
            claimed = data::CachedExecCount(db_,
                                            QStringLiteral("delete from CAD_VENDAMOBILE where VENDAMOBILE_CODIGO=? "
                                                           "and VENDAMOBILE_EXCLUIDO is null"),
                                            {order});
        });
    } catch (const EStepFailed& f) {
        // The engine answers a delete of rows a competitor erased meanwhile with an error of
        // its own: the order is looked at once more, in a new transaction.
        throw EClaimFailed{f.Text};
    }
    if (claimed == 0) return false;
    // With 3 lines read and 2 deleted, the order changed in between, and going on would sell a
    // line that was not claimed. The order is therefore run again.
    if (claimed != int(pending.size()))
        throw EClaimFailed{QStringLiteral("REMOVE DA FILA 1- o pedido %1 mudou durante a importação.").arg(order)};
    const SaleDocumentTable::TRegisters registers{s_.NrCaixa, s_.MesaPorCaixa, s_.CaixaDeConta};
    int delivery = -1; // the delivery number this order drew
    QList<int> sales, opened;
    for (const TPending& l : pending) {
        // A line without a table looks up 0 until a delivery number is drawn. If the first line
        // draws 503, the second looks up 503 and can join the same sale instead of opening
        // another.
        const int table = l.HasTable() ? *l.Mesa : delivery > 0 ? delivery : 0;
        int sale = SaleDocumentTable::OpenTableSale(db_, table, registers);
        // A later line of the order that joins the sale the order opened: its first line wrote
        // the sale's columns, and the stations learn of the sale at the commit.
        if (sale > 0 && !opened.contains(sale)) {
            // Reached again for each further line that joins such a sale, as only sales opened
            // here are left out.
            Step(QStringLiteral("FECHAR VENDA - "), [&] {
                data::CachedExec(db_,
                                 QStringLiteral("insert into CAD_FECHOUVENDA (FECHOUVENDA_CODIGO, FECHOUVENDA_CAIXA) "
                                                "values (?, 0)"),
                                 {sale});
            });
            Step(QStringLiteral("INFORMA MESA - "), [&] {
                SaleDocumentTable::StoreTableColumns(
                    db_, sale,
                    {l.MesaComanda && *l.MesaComanda > 0 ? QVariant(*l.MesaComanda) : NullInt(),
                     l.Telefone.isNull() ? NullText() : l.Telefone, l.Local, l.ObsEntrega});
            });
        } else if (sale == 0) {
            sale = int(db_.GenId(QStringLiteral("GEN_VENDA_ID")));
            // Remembered so that later lines of this order skip the two steps meant for a sale
            // that was already open.
            opened << sale;
            Step(QStringLiteral("INCLUI VENDA - "), [&] {
                SaleDocumentTable::TNewTableSale n;
                n.NotaFiscal = sale;
                n.Now = now;
                n.MesaComanda = l.MesaComanda && *l.MesaComanda > 0 ? QVariant(*l.MesaComanda) : NullInt();
                n.Usuario = l.Usuario ? QVariant(*l.Usuario) : NullInt();
                n.Identificacao = l.NotaIdentificacao.isEmpty() ? NullText() : QVariant(l.NotaIdentificacao.toUpper());
                n.Cfop = company_.Cfop;
                n.Registers = registers;
                n.Entregar = NullText();
                // Starts from nulls, and the branches below fill in what applies: a table below
                // 500 keeps all three null, one from 500 up takes the order's details, and a
                // delivery takes those that are filled.
                n.Telefone = n.Local = n.ObsEntrega = NullText();
                if (l.HasTable()) {
                    after.UltimoUsuario = -1;
                    n.Mesa = *l.Mesa;
                    if (*l.Mesa >= 500) {
                        n.Telefone = l.Telefone;
                        n.Local = Upper(l.Local);
                        n.ObsEntrega = Upper(l.ObsEntrega);
                    }
                } else {
                    n.Mesa = NullInt();
                    n.Entregar = QStringLiteral("S");
                    n.Telefone = l.Telefone;
                    if (!l.Local.toString().isEmpty()) n.Local = Upper(l.Local);
                    if (!l.ObsEntrega.toString().isEmpty()) n.ObsEntrega = Upper(l.ObsEntrega);
                }
                SaleDocumentTable::OpenNewTableSale(db_, n);
                // Comes after the sale has been stored, because the number is drawn for that sale.
                if (!l.HasTable()) {
                    // Drawn under the point of sale's numbering lock, in this transaction.
                    cadVendaMercadoMesas::TNumberScope scope;
                    // A text that is not a number converts to 0.
                    scope.TableGroup = s_.MesaPorCaixa.trimmed().toInt();
                    delivery = cadVendaMercadoMesas::NumberDelivery(db_, sale, false, scope).Number;
                }
            });
        }
        // Several lines often share one sale, and this keeps it in the list once, so its totals
        // are stored once.
        if (!sales.contains(sale)) sales << sale;
        Step(QStringLiteral("INCLUI ITEM - "), [&] { AddLine(sale, l, now); });
        Step(QStringLiteral("BAIXA ESTOQUE - "), [&] {
            DadosEstoque::TProductMove m;
            m.Product = l.Produto.value_or(0);
            // Negative because the goods leave: a quantity of 2 moves the stock by -2. AddLine's
            // settings have stock control switched off by IncluiVenda, which leaves the movement
            // to this step.
            m.Quantity = -l.Qtde;
            // Each turn overwrites the text, so the log gets that of the last stock step.
            for (const SaleLines::TStockStep& s :
                 SaleLines::StockSteps(false, false, QString(), false, 0, false, l.Qtde, 0))
                m.LogText = s.LogText;
            m.UserCode = l.Usuario.value_or(0);
            // Counted: an update that met a competitor's change and changed nothing runs again.
            DadosEstoque::MoveProduct(db_, m);
        });
        // Overwritten on each line, so the order's last line decides what is remembered.
        after.UltimoUsuario = l.Usuario.value_or(0);
        after.UltimaIdentificacao = l.NotaIdentificacao;
        after.UltimaMesa = l.Mesa ? QString::number(*l.Mesa) : QString();
    }
    Step(QStringLiteral("REMOVE FILA 2 - "), [&] {
        data::CachedExec(db_, QStringLiteral("delete from CAD_IMPRIMEMOBILE where VENDAMOBILE_CODIGO=?"), {order});
    });
    // Each sale takes the identification of its order's first line.
    const QString ident = pending.front().NotaIdentificacao.toUpper();
    // Runs after the loop, when the lines to be summed are all stored.
    Step(QStringLiteral("SOMA VENDA - "), [&] {
        for (int sale : sales)
            SaleDocumentTable::StoreTableTotals(db_, sale, ident.isEmpty() ? NullText() : QVariant(ident));
    });
    TTicketContext c;
    c.Now = now;
    c.Logo = LogoFile();
    c.FichaPorFicha = s_.FichaPorFicha;
    c.Rodape = s_.Rodape;
    // Composes from the lines read before the claim, column by column. One line can appear on up
    // to three printers, as its group may name one in each column.
    for (int k = 0; k < 3; ++k) Jobs << ComposeTickets(tickets[k], k, c);
    // Copied field by field, so the other members of the caller's state are not touched here.
    state.UltimoUsuario = after.UltimoUsuario;
    state.UltimaIdentificacao = after.UltimaIdentificacao;
    state.UltimaMesa = after.UltimaMesa;
    return true;
}

} // namespace

// Makes passes until QtEnvio is down to 0 and reports orders, tickets, busy orders and the last
// error. One order's failed step ends the whole run, while a busy order is stepped over and the
// rest go on.
TRunResult IncluiVenda(TDatabase& db, const TSettings& settings, TState& state, const THooks& hooks)
{
    TRunResult result;
    auto refresh = [&] {
        if (hooks.Refresh) hooks.Refresh();
    };
    auto fail = [&](const QString& text) {
        result.Error = text;
        WriteErrorFile(hooks.Clock(), text);
    };
    int restarts = 0;
    // The count can rise during a pass, as refresh lets events in. One request and one more during
    // its pass take it from 1 to 2, then back to 1, and a second pass follows.
    while (state.QtEnvio > 0) {
        refresh();
        try {
            // Used for the order numbers and their sequence; Run reads the lines again for itself.
            const std::vector<TPending> pending = ReadPending(db);
            const TCompany company = ReadCompany(db);
            // Read on the first pass and kept in the state, so later changes to these settings are
            // not seen while that state lives.
            if (!state.SaleSettings) {
                SaleLines::TSaleSettings read = SaleLines::TSaleSettings::Read(db, false);
                // The stock moves as a step of its own, the sale keeps no department and the
                // order's lines are not refused beyond the stock.
                read.NoStockControl = true;
                read.DepartmentOnSale = false;
                read.NoStockSale = false;
                state.SaleSettings = read;
            }
            // A copy, because the import object keeps a reference to it while state is assigned
            // again after each order.
            const SaleLines::TSaleSettings lines = *state.SaleSettings;
            TOrderImport import(db, settings, hooks, company, lines);
            for (const auto& [order, orderLines] : ByOrder(pending)) {
                Q_UNUSED(orderLines);
                TState copy = state;
                bool mine = false;
                auto run = [&] {
                    data::RunWithLockRetry(
                        db, QStringLiteral("importar pedido"),
                        data::BusyMessage(QStringLiteral("A venda deste pedido")),
                        [&] {
                            // Resets the copy on each attempt, so nothing from an attempt given up
                            // is carried over.
                            copy = state;
                            mine = import.Run(order, copy);
                        },
                        hooks.Retry);
                };
                try {
                    try {
                        run();
                    } catch (const EClaimFailed&) {
                        // The second and last attempt at the claim. Another failure turns into a
                        // step failure, which sets the order aside.
                        try {
                            run();
                        } catch (const EClaimFailed& again) {
                            throw EStepFailed{again.Text};
                        }
                    }
                } catch (const data::ERowBusy&) {
                    // A station holds the sale: the order waits for the next wake-up.
                    ++result.Busy;
                    // Goes on to the next order, so one held sale does not keep the others
                    // waiting.
                    continue;
                } catch (const EStepFailed& f) {
                    fail(f.Text);
                    ventrax::SetOrderAside(&db, order);
                    ++result.SetAside;
                    refresh();
                    // Returns without lowering QtEnvio, so the interrupted pass is still owed and
                    // the next run makes it as well.
                    return result;
                }
                // Another importer took the order, so nothing is counted or printed for it here.
                if (!mine) continue;
                // Must come before the refresh below: that one lets events raise QtEnvio, and
                // assigning the older copy afterwards would lose their requests.
                state = copy;
                ++result.Orders;
                // A failed ticket lowers this count but leaves the order imported.
                result.Tickets += PrintTickets(import.Jobs, hooks.Print, hooks.Clock);
                refresh();
            }
            // Lowered after a full pass, so one that was cut short by an error is made again.
            --state.QtEnvio;
            restarts = 0;
            // The pass's reads end with it: a reading transaction kept open across passes holds the
            // back versions of every line and total written since, and each later order reads them.
            if (!db.InTransaction()) db.EndReadTransaction();
        } catch (const std::exception& e) {
            // Outside the labelled steps: the pass starts again, a bounded number of times.
            if (db.InTransaction()) db.Rollback();
            // The first three errors in a row start the pass again and the fourth ends the run. A
            // completed pass sets the count back to 0.
            if (++restarts > 3) {
                fail(QString::fromUtf8(e.what()));
                return result;
            }
        }
    }
    return result;
}

// ---- Waking the importer ------------------------------------------------------------------------

bool TWaker::Run(bool alert)
{
    // Raised before the nested check, so that the loop already running in IncluiVenda finds the
    // request and makes one more pass.
    ++state_.QtEnvio;
    // Inside a run (its list rereads let events in) the pass is only counted: the run serves it.
    if (incluindo_) return false;
    if (h_.Restart) h_.Restart();
    if (alert && h_.Refresh) h_.Refresh();
    incluindo_ = true;
    TRunResult r;
    // The flag has to fall on an exception too; left up, it would make later requests be counted
    // and never run.
    try {
        r = h_.Import ? h_.Import() : TRunResult{};
    } catch (...) {
        incluindo_ = false;
        throw;
    }
    incluindo_ = false;
    ++runs_;
    // True when at least one order was imported. A nested request returns false, although the
    // outer run may still import something for it.
    return r.Orders > 0;
}

// Runs the import at once and then starts a series of later looks, for orders that this first pass
// could not see yet.
void TWaker::Event(const QString& name)
{
    if (name != QLatin1String("NOVO")) return;
    // Taken before Run, which lowers the flag by the time it returns. A nested event leaves the
    // series alone, since the outer caller arranges what follows.
    const bool nested = incluindo_;
    Run(true);
    if (nested) return;
    look_ = 0;
    if (h_.LookAgainIn) h_.LookAgainIn(kLookAgain[0]);
}

// Makes one look of the series and arranges the next. look_ is the index of the current delay, and
// a negative value means that no series is running.
void TWaker::LookAgain()
{
    if (look_ < 0 || incluindo_) return;
    const bool found = Run(true);
    // An order found starts the series again: others of the same moment may follow it.
    look_ = found ? 0 : look_ + 1;
    // Without a find the index goes 0, 1, 2 and so on through kLookAgain. Past the last delay it
    // becomes -1, and no timer is asked for until the next event starts a new series.
    if (look_ < int(std::size(kLookAgain))) {
        if (h_.LookAgainIn) h_.LookAgainIn(kLookAgain[look_]);
    } else {
        look_ = -1;
    }
}

} // namespace PrincipalRules
