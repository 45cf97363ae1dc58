/*
 * Builds a bank statement from two independent reports, one for the accounts and one for the
 * movements, and joins them into one print job. Each report opens its own query in its constructor
 * and then creates bands whose labels mostly read the current row through OnPrint while the pages
 * are drawn. The running balance is the exception: it is worked out for the whole listing
 * beforehand and looked up by row number. TRelCaixaBancoExtrato puts the steps in order: build
 * both reports, set the starting balance, compute the row balances, then hand both reports to the
 * composite.
 */
#include "finance/relCaixaBancoU.h"

#include "core/Funcoes/FuncoesU.h"
#include "platform/data/DBTables.h"
#include "platform/report/QuickRpt.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"

#include <QFileInfo>
#include <QImage>

using CaixaConsoleRules::Shown;
using rtl::Currency;

namespace {

// Returns the label so that the caller can attach an OnPrint or change its frame. Labels whose
// text depends on the row or the page are created with an empty caption and filled by that
// callback.
TQRLabel* BancoText(TQRBand* band, const QString& name, const QString& caption, double left, double top, double width,
                    double size = 8, bool bold = false, TQRAlignment align = taLeftJustify)
{
    auto* l = band->Add<TQRLabel>(name, caption);
    l->SetBounds(left, top, width, 14);
    l->Font.Name = QStringLiteral("Courier New");
    l->Font.Size = size;
    l->Font.Bold = bold;
    l->Alignment = align;
    return l;
}

void BancoDotted(TQRBand* band, const QString& name, double top)
{
    auto* s = band->Add<TQRShape>(name);
    s->Shape = qrsHorLine;
    s->SetBounds(0, top, 718, 2);
    s->Frame.Style = Qt::DotLine;
}

// The text is set first because ParamByName looks up the names that occur in it. Values travel as
// parameters, so dates and codes need no quoting or formatting in the SQL.
void BancoOpen(TQuery& q, const CaixaConsoleRules::TStatement& s)
{
    q.SQL.SetText(s.Text());
    for (const auto& p : s.Params) q.ParamByName(p.first).SetValue(p.second);
    q.Open();
}

// Turns the field's floating-point value into a Currency first, so that amounts read from a query
// are printed through the same Shown as those that are already Currency.
QString BancoMoney(double v) { return Shown(Currency(v)); }

} // namespace

namespace RelCaixaBancoRules {

// The two period texts are compared as typed. "01/03/2024" and "05/03/2024" give the MOVIMENTAÇÃO
// title, while two equal texts give the SALDO EM title for that one day. In that case the weekday
// comes from Filtro.De and the printed date from De, so both must stand for the same day. With no
// typed period the calendar day supplies both.
QString Title(const TRelCaixaBancoDados& d)
{
    auto day = [](rtl::TDateTime t, const QString& text) {
        return QStringLiteral("SALDO EM ") + text + QStringLiteral(" - ") + FuncoesU::WeekdayName(t);
    };
    if (d.PeriodoDigitado) {
        if (d.De != d.Ate) return QStringLiteral("MOVIMENTAÇÃO DE ") + d.De + QStringLiteral(" à ") + d.Ate;
        return day(d.Filtro.De, d.De);
    }
    return day(d.Dia, rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), d.Dia));
}

CaixaConsoleRules::TStatement AccountsSql(const CaixaBancoRules::TFiltro& f)
{
    CaixaConsoleRules::TStatement s;
    // The limit is midnight after the last day and is compared with "<", so movements at any hour
    // of that day count: an Ate of 05/03 14:30 becomes 06/03 00:00. The start of the period plays
    // no part, because a balance needs the movements from the beginning. The outer COALESCE gives
    // 0 to an account without movements, and the test for a null EXCLUIDO keeps movements that
    // have no sale.
    const QString end = s.Bind(rtl::DateTimeToQDateTime(rtl::DateOf(f.Ate) + 1));
    s.Lines
        << QStringLiteral(
               "SELECT CAST(COALESCE(bc.BANCO, '') || ' ' || COALESCE(ce.TITULAR, '') AS VARCHAR(200)) AS BANCO, "
               "ce.AGENCIA, CAST(COALESCE(ce.CONTA, '') || ' - ' || COALESCE(ce.DIGITO2, '') AS VARCHAR(60)) AS CONTA, "
               "CAST(COALESCE((SELECT SUM(ROUND(COALESCE(b.CREDITO, 0), 2)) - SUM(ROUND(COALESCE(b.DEBITO, 0), 2)) "
               "FROM CAIXA_BANCO b LEFT JOIN VENDA venda ON venda.NOTA_FISCAL = b.NOTA_FISCAL "
               "WHERE b.COD_CONTAS_EMPRESA = ce.COD_CONTAS_EMPRESA AND b.USUARIO_EXCLUIU IS NULL "
               "AND (venda.EXCLUIDO IS NULL OR venda.EXCLUIDO <> 'S') AND b.DT_CAIXA_BANCO < %1), 0) "
               "AS DOUBLE PRECISION) AS SALDO "
               "FROM CONTAS_EMPRESAS ce LEFT JOIN BANCOS bc ON bc.COD_BANCO = ce.COD_BANCO")
               .arg(end);
    // Conta is optional: without it the accounts of CONTAS_EMPRESAS are listed with no
    // restriction. The order is by the first column, the bank name followed by the holder.
    if (f.Conta) s.Lines << QStringLiteral("WHERE ce.COD_CONTAS_EMPRESA = %1").arg(s.Bind(*f.Conta));
    s.Lines << QStringLiteral("ORDER BY 1");
    return s;
}

} // namespace RelCaixaBancoRules

// ---- Header ------------------------------------------------------------------------------------

TrelCaixaBancoCabecalhoF::TrelCaixaBancoCabecalhoF(TDatabase& db, const TRelCaixaBancoDados& d) : d_(d)
{
    // The query is opened before the report is built because the report takes it as its dataset
    // and the labels of the detail band read its fields.
    qryContas = new TQuery(&db);
    BancoOpen(*qryContas, RelCaixaBancoRules::AccountsSql(d.Filtro));

    QuickRep1 = new TQuickRep(QStringLiteral("relCaixaBancoCabecalhoF"));
    QuickRep1->ReportTitle = QStringLiteral("CONTA CORRENTE");
    QuickRep1->PaperSize = A4;
    QuickRep1->Orientation = poPortrait;
    // The title and the opening balances are wanted even when the query returns no account.
    QuickRep1->PrintIfEmpty = true;
    QuickRep1->SetDataSet(qryContas);

    TQRBand* page = QuickRep1->AddBand(rbPageHeader, QStringLiteral("PageHeaderBand1"));
    page->Height = 176;
    BancoText(page, QStringLiteral("lblData"), QStringLiteral("Data:"), 4, 4, 45);
    // The clock is read when the label is drawn, so the header carries the time of printing and
    // not that of construction.
    BancoText(page, QStringLiteral("lblDataValor"), QString(), 49, 4, 85)->OnPrint = [](QString& v) {
        v = rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), rtl::Date());
    };
    BancoText(page, QStringLiteral("lblHora"), QStringLiteral("Hora:"), 136, 4, 45);
    BancoText(page, QStringLiteral("lblHoraValor"), QString(), 181, 4, 85)->OnPrint = [](QString& v) {
        v = rtl::FormatDateTime(QStringLiteral("hh:nn:ss"), rtl::Now());
    };
    BancoText(page, QStringLiteral("lblSite"), QStringLiteral("www.mirav.com.br"), 560, 4, 158, 8, false,
              taRightJustify);
    // The callback keeps a pointer to this object, one reason why the class cannot be copied.
    BancoText(page, QStringLiteral("lblPagina"), QString(), 4, 20, 200)->OnPrint = [this](QString& v) {
        v = QStringLiteral("Página:") + QString::number(QuickRep1->PageNumber());
    };
    BancoDotted(page, QStringLiteral("QRShape1"), 38);
    auto* logo = page->Add<TQRImage>(QStringLiteral("QRImage1"));
    logo->SetBounds(1, 42, 715, 80);
    logo->Stretch = true;
    QImage picture;
    // The checks run from left to right, so a file is loaded only if a path is given and exists.
    // An empty path, a missing file or an unreadable picture leaves the space blank.
    if (!d.Logo.isEmpty() && QFileInfo::exists(d.Logo) && picture.load(d.Logo)) logo->SetPicture(picture);
    auto* title =
        BancoText(page, QStringLiteral("lblTitulo"), RelCaixaBancoRules::Title(d), 0, 128, 718, 10, true, taCenter);
    title->Frame.SetAll(true);
    // Replaces the bounds given two statements above: the framed title needs a height of 18
    // instead of the helper's 14.
    title->SetBounds(0, 126, 718, 18);
    BancoText(page, QStringLiteral("lblCabConta"), QStringLiteral("Conta Corrente"), 0, 156, 300, 8, true);
    BancoText(page, QStringLiteral("lblCabAgencia"), QStringLiteral("Agência"), 380, 156, 80, 8, true);
    BancoText(page, QStringLiteral("lblCabContaNr"), QStringLiteral("Conta"), 470, 156, 120, 8, true);
    BancoText(page, QStringLiteral("lblCabSaldo"), QStringLiteral("Saldo"), 600, 156, 116, 8, true, taRightJustify);

    TQRBand* detail = QuickRep1->AddBand(rbDetail, QStringLiteral("DetailBand1"));
    detail->Height = 16;
    // Looks the field up at each call, so a label gets the value of the row being drawn. The
    // callbacks below hold their own copy of this lambda, since they run after the constructor has
    // returned.
    auto field = [this](const char* n) { return qryContas->FieldByName(QLatin1String(n)); };
    BancoText(detail, QStringLiteral("qrBanco"), QString(), 0, 1, 370)->OnPrint = [field](QString& v) {
        v = field("BANCO")->AsString().trimmed();
    };
    BancoText(detail, QStringLiteral("qrAgencia"), QString(), 380, 1, 80)->OnPrint = [field](QString& v) {
        v = field("AGENCIA")->AsString().trimmed();
    };
    BancoText(detail, QStringLiteral("qrConta"), QString(), 470, 1, 120)->OnPrint = [field](QString& v) {
        v = field("CONTA")->AsString().trimmed();
    };
    BancoText(detail, QStringLiteral("qrSaldo"), QString(), 600, 1, 116, 8, false, taRightJustify)->OnPrint =
        [field](QString& v) { v = BancoMoney(field("SALDO")->AsFloat()); };

    TQRBand* summary = QuickRep1->AddBand(rbSummary, QStringLiteral("SummaryBand1"));
    summary->Height = 40;
    // These amounts are fixed at construction from the data handed in, not from the query.
    // Openings of 100.00 in cash and 50.00 in cheques print 150.00 as the total at the right.
    BancoText(summary, QStringLiteral("lblIniDinheiro"), QStringLiteral("Inicial Dinheiro:"), 300, 4, 150);
    BancoText(summary, QStringLiteral("qrIniDinheiro"), Shown(d.InicialDinheiro), 450, 4, 120, 8, false,
              taRightJustify);
    BancoText(summary, QStringLiteral("lblIniCheque"), QStringLiteral("Inicial Cheque:"), 300, 20, 150);
    BancoText(summary, QStringLiteral("qrIniCheque"), Shown(d.InicialCheque), 450, 20, 120, 8, false, taRightJustify);
    BancoText(summary, QStringLiteral("qrIniTotal"), Shown(d.InicialDinheiro + d.InicialCheque), 600, 20, 116, 8, true,
              taRightJustify);
}

TrelCaixaBancoCabecalhoF::~TrelCaixaBancoCabecalhoF()
{
    // The report goes first because it still refers to the query as its dataset.
    delete QuickRep1;
    delete qryContas;
}

// ---- Movements -----------------------------------------------------------------------------------

TrelCaixaBancoF::TrelCaixaBancoF(TDatabase& db, const TRelCaixaBancoDados& d) : d_(d)
{
    // Only the query and the layout are made here. Until ComputeBalances has run, balances_ is
    // empty and the balance column prints blank.
    qryCaixaBanco = new TQuery(&db);
    BancoOpen(*qryCaixaBanco, CaixaBancoRules::ListSql(d.Filtro));

    QuickRep1 = new TQuickRep(QStringLiteral("relCaixaBancoF"));
    QuickRep1->ReportTitle = QStringLiteral("CONTA CORRENTE");
    QuickRep1->PaperSize = A4;
    QuickRep1->Orientation = poPortrait;
    QuickRep1->PrintIfEmpty = true;
    QuickRep1->SetDataSet(qryCaixaBanco);

    TQRBand* title = QuickRep1->AddBand(rbTitle, QStringLiteral("TitleBand1"));
    title->Height = 26;
    BancoDotted(title, QStringLiteral("QRShape2"), 2);
    BancoText(title, QStringLiteral("lblCabData"), QStringLiteral("Data/Hora"), 0, 6, 80, 8, true);
    BancoText(title, QStringLiteral("lblCabNF"), QStringLiteral("Nota Fisc."), 84, 6, 70, 8, true);
    BancoText(title, QStringLiteral("lblCabBenef"), QStringLiteral("Beneficiado"), 158, 6, 200, 8, true);
    BancoText(title, QStringLiteral("lblCabDebito"), QStringLiteral("Débito"), 440, 6, 86, 8, true, taRightJustify);
    BancoText(title, QStringLiteral("lblCabCredito"), QStringLiteral("Crédito"), 530, 6, 86, 8, true, taRightJustify);
    BancoText(title, QStringLiteral("lblCabSaldo"), QStringLiteral("Saldo"), 620, 6, 96, 8, true, taRightJustify);
    BancoDotted(title, QStringLiteral("QRShape3"), 22);

    TQRBand* detail = QuickRep1->AddBand(rbDetail, QStringLiteral("DetailBand1"));
    detail->Height = 14;
    auto field = [this](const char* n) { return qryCaixaBanco->FieldByName(QLatin1String(n)); };
    BancoText(detail, QStringLiteral("qrData"), QString(), 0, 0, 80, 7)->OnPrint = [field](QString& v) {
        // A null date prints as an empty text instead of being formatted as a date.
        TField* f = field("DT_CAIXA_BANCO");
        v = f->IsNull() ? QString() : rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), f->AsDateTime());
    };
    BancoText(detail, QStringLiteral("qrNF"), QString(), 84, 0, 70, 7)->OnPrint = [field](QString& v) {
        v = field("NF")->AsString().trimmed();
    };
    BancoText(detail, QStringLiteral("qrBenef"), QString(), 158, 0, 280, 7)->OnPrint = [field](QString& v) {
        // The customer or supplier name is preferred; a movement without one shows its
        // description.
        const QString nome = field("NOME_RAZAO")->AsString().trimmed();
        v = nome.isEmpty() ? field("DESCRICAO")->AsString().trimmed() : nome;
    };
    BancoText(detail, QStringLiteral("qrDebito"), QString(), 440, 0, 86, 7, false, taRightJustify)->OnPrint =
        [field](QString& v) { v = BancoMoney(field("DEBITO")->AsFloat()); };
    BancoText(detail, QStringLiteral("qrCredito"), QString(), 530, 0, 86, 7, false, taRightJustify)->OnPrint =
        [field](QString& v) { v = BancoMoney(field("CREDITO")->AsFloat()); };
    BancoText(detail, QStringLiteral("qrSaldo"), QString(), 620, 0, 96, 7, false, taRightJustify)->OnPrint =
        [this](QString& v) {
            // RecNo counts from 1 and the list from 0, so the first row reads balances_[0].
            // Looking the value up instead of adding while drawing keeps the figures the same when
            // pages are drawn again.
            const int i = qryCaixaBanco->RecNo() - 1;
            v = i >= 0 && i < balances_.size() ? Shown(Currency::FromRaw(balances_[i])) : QString();
        };

    TQRBand* summary = QuickRep1->AddBand(rbSummary, QStringLiteral("SummaryBand1"));
    summary->Height = 84;
    BancoDotted(summary, QStringLiteral("QRShape4"), 2);
    const double cols[] = {250, 400, 560};
    const char* heads[] = {"Saldo Dinheiro", "Saldo Cheque", "Saldo Final"};
    for (int c = 0; c < 3; ++c)
        BancoText(summary, QStringLiteral("lblResumo%1").arg(c), QString::fromUtf8(heads[c]), cols[c], 6, 140, 8, true,
                  taRightJustify);
    // There are four captions but three rows of values, because the first caption has none; hence
    // values[r - 1] below. The tops are 22, 37, 52 and 67, so the last line ends at 81, inside the
    // band's 84.
    const char* rows[] = {"Saldo Inicial:", "Entradas.....:", "Saídas.......:", "Saldo Caixa..:"};
    const Currency values[3][3] = {
        {d.EntradasDinheiro, d.EntradasCheque, d.EntradasDinheiro + d.EntradasCheque},
        {d.SaidasDinheiro, d.SaidasCheque, d.SaidasDinheiro + d.SaidasCheque},
        {d.FinalDinheiro, d.FinalCheque, d.FinalDinheiro + d.FinalCheque},
    };
    for (int r = 0; r < 4; ++r) {
        BancoText(summary, QStringLiteral("lblLinha%1").arg(r), QString::fromUtf8(rows[r]), 100, 22 + r * 15, 140);
        if (r == 0) continue; // printed without a value
        for (int c = 0; c < 3; ++c)
            BancoText(summary, QStringLiteral("qrResumo%1_%2").arg(r).arg(c), Shown(values[r - 1][c]), cols[c],
                      22 + r * 15, 140, 8, false, taRightJustify);
    }
}

TrelCaixaBancoF::~TrelCaixaBancoF()
{
    delete QuickRep1;
    delete qryCaixaBanco;
}

void TrelCaixaBancoF::ComputeBalances()
{
    balances_.clear();
    int64_t running = RunningBalance;
    for (qryCaixaBanco->First(); !qryCaixaBanco->Eof(); qryCaixaBanco->Next()) {
        running += Currency(qryCaixaBanco->FieldByName(QStringLiteral("CREDITO"))->AsFloat()).Raw() -
                   Currency(qryCaixaBanco->FieldByName(QStringLiteral("DEBITO"))->AsFloat()).Raw();
        balances_ << running;
    }
    // The loop leaves the cursor at the end; printing expects it on the first row.
    qryCaixaBanco->First();
}

// ---- The job ---------------------------------------------------------------------------------------

TRelCaixaBancoExtrato::TRelCaixaBancoExtrato(TDatabase& db, const TRelCaixaBancoDados& d, int64_t runningBalance)
    : Cabecalho(db, d), Movimentos(db, d), composite_(std::make_unique<TQRCompositeReport>())
{
    // The start must be set before the balances are computed, since ComputeBalances reads it once
    // at its beginning.
    Movimentos.RunningBalance = runningBalance;
    Movimentos.ComputeBalances();
    composite_->ReportTitle = QStringLiteral("CONTA CORRENTE");
    // The order of this list is the order of printing. The composite holds pointers to reports
    // that belong to the two members.
    composite_->Reports = {Cabecalho.QuickRep1, Movimentos.QuickRep1};
}

// Defined here, where TQRCompositeReport is a complete type, as unique_ptr requires for deleting
// it. composite_ is declared last and so destroyed first, before the reports it points to.
TRelCaixaBancoExtrato::~TRelCaixaBancoExtrato() = default;

bool TRelCaixaBancoExtrato::Prepare() { return composite_->Prepare(); }
bool TRelCaixaBancoExtrato::ExportToPDF(const QString& path) { return composite_->ExportToPDF(path); }
bool TRelCaixaBancoExtrato::Preview() { return composite_->Preview(); }
QString TRelCaixaBancoExtrato::ErrorText() const { return composite_->ErrorText(); }
