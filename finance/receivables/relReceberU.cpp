/*
 * Builds the receivables list and runs it as a banded report over an open query. The constructor
 * opens the query, copies its rows into Linhas, groups them into Grupos and lays out the bands;
 * PreparePages and ShowPreview then draw them. While printing, the report walks the query itself
 * and the band handlers advance linha_, grupo_ and noGrupo_ alongside it, so most texts come from
 * the copied rows and a few from the query's current record. Query order, row list and counters
 * must therefore stay in step.
 */
#include "finance/receivables/relReceberU.h"

#include "finance/cadCaixaNovoRelRules.h"
#include "platform/data/DBTables.h"
#include "platform/report/QuickRpt.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"

#include <QFileInfo>
#include <QImage>

namespace RR = RelReceberRules;

namespace {

const QString kListaMoeda = QStringLiteral("###,###,##0.00");

// Places a label 4 mm high in the list's typeface and returns it, so that a caller can attach
// OnPrint or change the alignment in the same statement.
TQRLabel* ListText(TQRBand* band, const QString& name, const QString& caption, double left, double top, double width,
                   double size = 7, bool bold = false, bool right = false)
{
    auto* l = band->Add<TQRLabel>(name, caption);
    l->SetBounds(left, top, width, 4);
    l->Font.Name = QStringLiteral("Tahoma");
    l->Font.Size = size;
    l->Font.Bold = bold;
    if (right) l->Alignment = taRightJustify;
    return l;
}

// The columns of a row, in millimetres from the left margin.
struct TColunaLista {
    double Left, Width;
    bool Right;
};
// The columns end at 178 + 12 = 190 mm, the width used for the title, the logo and the shading.
// Headers, detail labels and most footer totals take their positions from here, so a change moves
// them together.
const TColunaLista kListaNf{0, 16, false}, kListaParcela{17, 8, false}, kListaVenc{26, 17, false},
    kListaReceber{44, 20, true}, kListaJuros{65, 15, true}, kListaRecebido{81, 20, true}, kListaPgto{103, 22, false},
    kListaRecibo{126, 11, false}, kListaBoleto{138, 14, false}, kListaUltima{153, 24, false},
    kListaCobranca{178, 12, false};

} // namespace

// The order counts: the parameters are bound before the query opens, ReadRows needs it open, and
// Build reads PcMes for the interest note while it creates the summary.
TrelReceberF::TrelReceberF(TDatabase& db, const TRelReceberInput& input) : db_(db), in_(input)
{
    qryCheques = new TQuery(&db);
    qryCheques->SQL.SetText(in_.Sql);
    for (const auto& p : in_.Params) qryCheques->ParamByName(p.first).SetValue(p.second);
    qryCheques->Open();
    // An empty JUROS table gives 0, for which InterestNote leaves its texts blank.
    PcMes = db.QueryValue(QStringLiteral("SELECT FIRST 1 PC_MES FROM JUROS")).toDouble();
    ReadRows();
    Build();
}

TrelReceberF::~TrelReceberF()
{
    // The report goes first because it refers to qryCheques as its data set.
    delete QuickRep1;
    delete qryCheques;
}

// Copies the whole result before a page is drawn, so that the group totals are known when the
// bands print. A missing or null column becomes 0 for amounts and dates, and a missing column
// gives an empty text.
void TrelReceberF::ReadRows()
{
    auto money = [&](const char* n) {
        TField* f = qryCheques->FindField(QLatin1String(n));
        return f && !f->IsNull() ? rtl::Currency(f->AsFloat()) : rtl::Currency();
    };
    auto date = [&](const char* n) {
        TField* f = qryCheques->FindField(QLatin1String(n));
        return f && !f->IsNull() ? f->AsDateTime() : rtl::TDateTime(0);
    };
    auto text = [&](const char* n) {
        TField* f = qryCheques->FindField(QLatin1String(n));
        return f ? f->AsString() : QString();
    };
    // Credits already read, by customer code: a customer with twenty instalments costs one query,
    // not twenty.
    QHash<int, rtl::Currency> credito;
    for (qryCheques->First(); !qryCheques->Eof(); qryCheques->Next()) {
        RR::TLinha l;
        l.NomeRazao = text("NOME_RAZAO");
        l.Nf = text("NF");
        l.Parcela = text("PARCELA").toInt();
        l.DtVencimento = date("DT_VENCIMENTO");
        l.DtVencCobranca = date("DT_VENC_COBRANCA");
        l.DtVenda = date("DT_VENDA");
        l.DtPgto = date("DT_PGTO");
        l.VlDivida = money("VL_DIVIDA");
        l.VlJuros = money("VL_JUROS");
        l.VlDesconto = money("VL_DESCONTO");
        l.VlRecebido = money("VL_RECEBIDO");
        l.VlRestante = money("VL_RESTANTE");
        l.BoRecebida = text("BO_RECEBIDA");
        l.Descricao = text("DESCRICAO");
        l.Login = text("LOGIN_RECEBEU");
        l.RectoCodigo = text("RECTO_CODIGO").toInt();
        // A missing or non-numeric code becomes 0 and is looked up like any other.
        const int cliente = text("COD_CLIENTE").toInt();
        if (!credito.contains(cliente))
            credito.insert(
                cliente,
                rtl::Currency(
                    db_.QueryValue(QStringLiteral("SELECT CLI_CREDITO FROM CLIENTES WHERE COD_CLIENTE = ?"), {cliente})
                        .toDouble()));
        l.Credito = credito.value(cliente);
        Linhas << l;
        // Kept parallel to Linhas: the same index gives the row and its customer's code. Both
        // lists must grow together.
        codClientes_ << cliente;
    }
    // The loop leaves the query at its end; the report starts from the first record, as linha_
    // does from the first row.
    qryCheques->First();
    Grupos = RR::Groups(Linhas);
}

// Reads the registration for a group's header line, with one query each time that line prints. The
// LEFT JOIN keeps customers without a registered district, for whom CustomerLine falls back to the
// typed one.
RR::TCliente TrelReceberF::Customer(int codCliente) const
{
    RR::TCliente c;
    TQuery q(&db_);
    q.SQL.SetText(QStringLiteral("SELECT c.NOME_RAZAO, c.FANTASIA, c.CELULAR, c.TELEFONE_RESIDENCIAL, c.EMAIL, "
                                 "c.ENDERECO_RESIDENCIAL, c.NR_RESIDENCIAL, c.BAIRRO_RESIDENCIAL, b.BAIRRO_NOME "
                                 "FROM CLIENTES c LEFT JOIN CAD_BAIRRO b ON b.BAIRRO_CODIGO = c.BAIRRO_CODIGO "
                                 "WHERE c.COD_CLIENTE = :pCliente"));
    q.ParamByName(QStringLiteral("pCliente")).SetAsInteger(codCliente);
    q.Open();
    // An unknown code gives a customer with empty texts.
    if (q.IsEmpty()) return c;
    auto t = [&](const char* n) { return q.FieldByName(QLatin1String(n))->AsString(); };
    c.NomeRazao = t("NOME_RAZAO"), c.Fantasia = t("FANTASIA"), c.Celular = t("CELULAR");
    c.Telefone = t("TELEFONE_RESIDENCIAL"), c.Email = t("EMAIL"), c.Endereco = t("ENDERECO_RESIDENCIAL");
    c.Numero = t("NR_RESIDENCIAL"), c.Bairro = t("BAIRRO_RESIDENCIAL"), c.BairroNome = t("BAIRRO_NOME");
    return c;
}

// The row the detail band is printing. Outside the list, before the first row or in an empty
// report, it returns a shared blank row, so handlers need no check of their own.
const RR::TLinha& TrelReceberF::Linha() const
{
    static const RR::TLinha none;
    return linha_ >= 0 && linha_ < Linhas.size() ? Linhas[linha_] : none;
}

// Creates the bands from top to bottom once. The console's options decide here which labels exist,
// while values that change per page, group or row are left to OnPrint handlers that run after this
// method has returned.
void TrelReceberF::Build()
{
    const RR::TConsole& c = in_.Console;
    QuickRep1 = new TQuickRep(QStringLiteral("relReceberF"));
    QuickRep1->ReportTitle = QStringLiteral("RELATÓRIO DE CONTAS A RECEBER");
    QuickRep1->Units = upMM;
    QuickRep1->PaperSize = A4;
    QuickRep1->Orientation = poPortrait;
    // An empty result still prints the header and the summary, which is one reason why the
    // handlers check their indexes.
    QuickRep1->PrintIfEmpty = true;
    QuickRep1->FirstPageHeader = true;
    QuickRep1->LastPageFooter = true;
    QuickRep1->SetDataSet(qryCheques);
    // Restarts the counters for each rendering. They start at -1 because the bands increment them
    // before use; without this a second pass would read beyond the lists.
    QuickRep1->BeforePrint = [this](bool&) { grupo_ = linha_ = noGrupo_ = -1; };

    // ---- Page header ----
    TQRBand* page = QuickRep1->AddBand(rbPageHeader, QStringLiteral("PageHeaderBand1"));
    page->Height = 50;
    ListText(page, QStringLiteral("lblData"), QString(), 0, 1, 60, 8)->OnPrint = [](QString& v) {
        v = QStringLiteral("Data: ") + rtl::DateToStr(rtl::Date()) + QStringLiteral("   Hora: ") +
            rtl::TimeToStr(rtl::Now());
    };
    // The number is only known while the page is drawn, hence a handler and not a caption.
    ListText(page, QStringLiteral("lblPagina"), QString(), 0, 5, 40, 8)->OnPrint = [this](QString& v) {
        v = QStringLiteral("Página: ") + QString::number(QuickRep1->PageNumber());
    };
    ListText(page, QStringLiteral("lblSite"), cadCaixaNovoRelRules::kWebAddress, 140, 1, 50, 8, false, true)
        ->Font.Underline = true;
    auto* logo = page->Add<TQRImage>(QStringLiteral("QRImage1"));
    logo->SetBounds(0, 10, 190, 20);
    QImage picture;
    // An empty path, a missing file or an unreadable picture leaves the space blank and the report
    // goes on.
    if (!in_.Logo.isEmpty() && QFileInfo::exists(in_.Logo) && picture.load(in_.Logo)) logo->SetPicture(picture);
    auto* title = ListText(page, QStringLiteral("lblTitulo"), QStringLiteral("RELATÓRIO DE CONTAS A RECEBER"), 0, 31,
                           190, 11, true);
    title->Alignment = taCenter;
    ListText(page, QStringLiteral("lblPeriodo"), RR::PeriodLine(c), 0, 37, 190, 8)->Alignment = taCenter;
    const QStringList heads = RR::ColumnHeaders(c);
    // Must follow the order of ColumnHeaders, since headers and columns are paired by index below.
    QList<TColunaLista> cols{kListaNf, kListaParcela, kListaVenc, kListaReceber};
    if (c.Juros) cols << kListaJuros;
    // Without the collection type the last column takes over its space: from 153 to 190, a width
    // of 37 instead of 24.
    cols << kListaRecebido << kListaPgto << kListaRecibo << kListaBoleto
         << (c.TipoCobranca ? kListaUltima
                            : TColunaLista{kListaUltima.Left,
                                           kListaCobranca.Left + kListaCobranca.Width - kListaUltima.Left, false});
    if (c.TipoCobranca) cols << kListaCobranca;
    // The shorter list ends the loop. ColumnHeaders always ends with "Tp.Cobrança", so without
    // that column the last header finds no partner and is not printed.
    for (int i = 0; i < cols.size() && i < heads.size(); ++i)
        ListText(page, QStringLiteral("lblCab%1").arg(i + 1), heads[i], cols[i].Left, 45, cols[i].Width, 7, true,
                 cols[i].Right);

    // ---- Group header: the customer ----
    QRGroup1 = QuickRep1->AddGroup(QStringLiteral("QRGroup1"), QStringLiteral("NOME_RAZAO"));
    QRGroup1->Height = 5;
    // The report starts a group when NOME_RAZAO changes, the same rule as in RR::Groups, so grupo_
    // is the index into Grupos. Changing one rule without the other would put totals under the
    // wrong customer.
    QRGroup1->BeforePrint = [this](bool&) {
        ++grupo_;
        noGrupo_ = -1;
    };
    ListText(QRGroup1, QStringLiteral("lblCliente"), QString(), 0, 0.5, 190, 8, true)->OnPrint = [this](QString& v) {
        // The group's first row supplies the customer code; rows that share a name but differ in
        // code are headed by that first customer.
        const int row = grupo_ >= 0 && grupo_ < Grupos.size() && !Grupos[grupo_].Linhas.isEmpty()
                            ? Grupos[grupo_].Linhas.first()
                            : -1;
        v = row >= 0 ? RR::CustomerLine(Customer(codClientes_.value(row)), in_.Fantasia, in_.Telefones) : QString();
    };

    // ---- Detail: one instalment ----
    DetailBand1 = QuickRep1->AddBand(rbDetail, QStringLiteral("DetailBand1"));
    // With totals only, the band is both disabled and given no height; headers and footers of the
    // groups remain.
    DetailBand1->Height = c.SomenteTotais ? 0 : 4;
    DetailBand1->Enabled = !c.SomenteTotais;
    auto* shade = DetailBand1->Add<TQRShape>(QStringLiteral("shpFundo"));
    shade->Shape = qrsRectangle;
    shade->SetBounds(0, 0, 190, 4);
    shade->BrushStyle = Qt::SolidPattern;
    shade->BrushColor = QColor(218, 218, 218);
    shade->PenColor = QColor(218, 218, 218);
    shade->PenWidth = 0;
    // The lambda captures by reference and is only called inside Build. The handler it installs
    // copies value and reaches the row through this, because it runs later.
    auto field = [&](const QString& name, const TColunaLista& col, std::function<QString(const RR::TLinha&)> value) {
        auto* l = ListText(DetailBand1, name, QString(), col.Left, 0, col.Width, 7, false, col.Right);
        l->OnPrint = [this, value](QString& v) { v = value(Linha()); };
        return l;
    };
    // Kept because the detail band's BeforePrint changes this label's font for each row.
    TQRLabel* receber = nullptr;
    field(QStringLiteral("lblNf"), kListaNf, [](const RR::TLinha& l) { return l.Nf; });
    field(QStringLiteral("lblParcela"), kListaParcela, [](const RR::TLinha& l) { return QString::number(l.Parcela); });
    field(QStringLiteral("lblVencimento"), kListaVenc, [](const RR::TLinha& l) { return RR::DueColumn(l); });
    receber = field(QStringLiteral("lblVlReceber"), kListaReceber,
                    [](const RR::TLinha& l) { return rtl::FormatCurr(kListaMoeda, l.VlDivida); });
    if (c.Juros)
        field(QStringLiteral("lblJurosDesc"), kListaJuros,
              [](const RR::TLinha& l) { return RR::InterestMinusDiscount(l); });
    field(QStringLiteral("lblRecebido"), kListaRecebido,
          [](const RR::TLinha& l) { return rtl::FormatCurr(kListaMoeda, l.VlRecebido); });
    field(QStringLiteral("lblPagamento"), kListaPgto, [](const RR::TLinha& l) { return RR::PaidColumn(l); });
    // The same widening as in the page header, so that the texts stay under their header.
    const TColunaLista last =
        c.TipoCobranca
            ? kListaUltima
            : TColunaLista{kListaUltima.Left, kListaCobranca.Left + kListaCobranca.Width - kListaUltima.Left, false};
    // Reads the query's current record and not Linhas, for columns that TLinha does not carry.
    // This is right only while the report and linha_ stand on the same row.
    auto column = [this](const char* n) {
        TField* f = qryCheques->FindField(QLatin1String(n));
        return f ? f->AsString() : QString();
    };
    ListText(DetailBand1, QStringLiteral("lblRecibo"), QString(), kListaRecibo.Left, 0, kListaRecibo.Width)->OnPrint =
        [column](QString& v) { v = column("RECIBO"); };
    ListText(DetailBand1, QStringLiteral("lblBoleto"), QString(), kListaBoleto.Left, 0, kListaBoleto.Width)->OnPrint =
        [column](QString& v) { v = column("REC_NRBOLETO"); };
    // Showing the description takes precedence over showing the user.
    const bool identificacao = c.Identificacao && !c.MostrarDescricao;
    field(QStringLiteral("lblUltima"), last,
          [identificacao](const RR::TLinha& l) { return RR::LastColumn(l, identificacao); });
    if (c.TipoCobranca)
        ListText(DetailBand1, QStringLiteral("lblCobranca"), QString(), kListaCobranca.Left, 0, kListaCobranca.Width)
            ->OnPrint = [column](QString& v) { v = column("REC_COBRANCA"); };
    // The amount due is struck through while part of it stays open.
    DetailBand1->BeforePrint = [this, shade, receber](bool&) {
        // Runs once before each detail line: the first row moves linha_ from -1 to 0, and the
        // labels printed afterwards read that row.
        ++linha_;
        ++noGrupo_;
        // noGrupo_ restarts with each group, so a customer's first row is plain and the second
        // shaded, whatever the group before ended with.
        shade->Enabled = RR::Shaded(noGrupo_);
        // Set to true or false on each row, since the label is reused and would otherwise keep the
        // state of the row before.
        receber->Font.StrikeOut = RR::StruckThrough(Linha());
    };

    // ---- Group footer: the customer's totals ----
    GroupFooterBand1 = QuickRep1->AddBand(rbGroupFooter, QStringLiteral("GroupFooterBand1"));
    GroupFooterBand1->Height = 9;
    GroupFooterBand1->Enabled = c.Totalizar;
    QRGroup1->FooterBand = GroupFooterBand1;
    // Formats the current group's six texts and picks one; an index outside the list gives an
    // empty text. The numbers passed below are positions in RR::FooterTexts.
    auto footer = [this](int i) {
        return grupo_ >= 0 && grupo_ < Grupos.size() ? RR::FooterTexts(Grupos[grupo_], in_.Console.Juros).value(i)
                                                     : QString();
    };
    ListText(GroupFooterBand1, QStringLiteral("lblTotParcelas"), QStringLiteral("Tot. Parcelas:"), 0, 0.5, 18, 7, true);
    ListText(GroupFooterBand1, QStringLiteral("lblQtde"), QString(), 18, 0.5, 7, 7, true)->OnPrint =
        [footer](QString& v) { v = footer(0); };
    // These totals stand under their own columns: the amounts reuse the left edge and width of the
    // detail labels.
    ListText(GroupFooterBand1, QStringLiteral("lblTotal"), QStringLiteral("Total:"), 26, 0.5, 17, 7, true, true);
    ListText(GroupFooterBand1, QStringLiteral("lblTotalValor"), QString(), kListaReceber.Left, 0.5, kListaReceber.Width,
             7, true, true)
        ->OnPrint = [footer](QString& v) { v = footer(1); };
    if (c.Juros)
        ListText(GroupFooterBand1, QStringLiteral("lblTotalJuros"), QString(), kListaJuros.Left, 0.5, kListaJuros.Width,
                 7, true, true)
            ->OnPrint = [footer](QString& v) { v = footer(2); };
    ListText(GroupFooterBand1, QStringLiteral("lblTotalRecebido"), QString(), kListaRecebido.Left, 0.5,
             kListaRecebido.Width, 7, true, true)
        ->OnPrint = [footer](QString& v) { v = footer(3); };
    ListText(GroupFooterBand1, QStringLiteral("lblCredito"), QStringLiteral("Crédito Disp.:"), kListaPgto.Left, 0.5, 20,
             7, true);
    ListText(GroupFooterBand1, QStringLiteral("lblCreditoValor"), QString(), 123, 0.5, 20, 7, true, true)->OnPrint =
        [footer](QString& v) { v = footer(4); };
    // The total debt is left out along with the interest, because DebitoTotal includes it: 500,00
    // due, 200,00 received and 15,00 interest give 315,00.
    if (c.Juros) {
        ListText(GroupFooterBand1, QStringLiteral("lblDebito"), QStringLiteral("Débito Total:"), 148, 0.5, 20, 7, true);
        ListText(GroupFooterBand1, QStringLiteral("lblDebitoValor"), QString(), 168, 0.5, 22, 7, true, true)->OnPrint =
            [footer](QString& v) { v = footer(5); };
    }

    // ---- Summary ----
    SummaryBand1 = QuickRep1->AddBand(rbSummary, QStringLiteral("SummaryBand1"));
    SummaryBand1->Height = 34;
    // Fixed at construction from the console's snapshot, so the summary repeats the screen's
    // totals and does not depend on the rows that were printed.
    const RR::TResumo r = RR::Summary(c);
    const struct {
        const char* Label;
        QString Value;
    } rows[] = {{"Total Bruto:", r.TotalBruto},
                {"Juros/Desc:", r.JurosDesc},
                {"Total Líquido:", r.TotalLiquido},
                {"Recebido:", r.Recebido},
                {"A receber:", r.AReceber}};
    double top = 2;
    int n = 0;
    for (const auto& row : rows) {
        ++n;
        ListText(SummaryBand1, QStringLiteral("lblResumo%1").arg(n), QString::fromUtf8(row.Label), 120, top, 30, 8,
                 true);
        ListText(SummaryBand1, QStringLiteral("lblResumoValor%1").arg(n), row.Value, 150, top, 40, 8, true, true);
        top += 4.5;
    }
    // The three parts are separate labels side by side; without a rate they are empty and the
    // space stays blank.
    const QStringList note = RR::InterestNote(PcMes);
    ListText(SummaryBand1, QStringLiteral("lblJuro1"), note.value(0), 0, 2, 40, 8);
    ListText(SummaryBand1, QStringLiteral("lblJuro2"), note.value(1), 41, 2, 15, 8);
    ListText(SummaryBand1, QStringLiteral("lblJuro3"), note.value(2), 57, 2, 20, 8);
    ListText(SummaryBand1, QStringLiteral("lblAgradecemos"), QStringLiteral("AGRADECEMOS A PREFERÊNCIA"), 0, 8, 80, 8,
             true);

    // ---- Page footer ----
    TQRBand* pageFooter = QuickRep1->AddBand(rbPageFooter, QStringLiteral("PageFooterBand1"));
    pageFooter->Height = 6;
    ListText(pageFooter, QStringLiteral("lblImpressoPor"), QStringLiteral("Relatório Impresso por: ") + in_.Usuario, 0,
             1, 120, 7);
}

// Draws the pages without showing them and passes on the report's result. It can be followed by
// ShowPreview, as BeforePrint resets the counters.
bool TrelReceberF::PreparePages() { return QuickRep1->Prepare(); }

bool TrelReceberF::ShowPreview() { return QuickRep1->Preview(); }
