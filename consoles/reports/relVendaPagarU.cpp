/*
 * Runs the statement for the filter's options, keeps its movements in memory and prints them
 * grouped, with a total per group and a closing summary. Abre fills the lines, the row source and
 * the summary, then has Monta build the report; Prepara lays it out once to learn the page count,
 * and Preview shows it. The bands hold no figures of their own: their callbacks read this object's
 * members while printing, so the object must outlive the report it built. Abre therefore comes
 * first, and a new Abre replaces both the data and the report.
 */
#include "consoles/reports/relVendaPagarU.h"

#include "consoles/reports/RelatoriosDados.h"
#include "consoles/reports/RelatoriosLayout.h"
#include "core/DadosU.h"
#include "platform/report/QuickRpt.h"

using rtl::Currency;
using namespace RelatoriosLayout;
namespace MF = MovFinanceiraRules;

// The rows in their order: the position of each row's movement and its group.
struct TrelVendaPagarF::TRows : TQRMemoryRows {
    // The names must stay in the order in which Abre pushes the values of a row.
    TRows()
        : TQRMemoryRows(
              {QStringLiteral("IDX"), QStringLiteral("GRUPO"), QStringLiteral("TIPO"), QStringLiteral("DEPARTAMENTO")},
              {})
    {
    }
};

// The clock is read once here, so a report prepared again keeps its print time. With a null db the
// main data module must already exist.
TrelVendaPagarF::TrelVendaPagarF(TDatabase* db)
    : PrintedAt(rtl::Now()), db_(db ? db : dadosF->Dados), rows_(std::make_unique<TRows>())
{
    // The namespace has to be spelled out, because inside the class the plain name finds the
    // member.
    Site = RelatoriosLayout::Site();
    Logo = RelatoriosDados::Logo(*db_);
}

// Defined here, where the types behind the two unique_ptr members are complete. Members go in
// reverse order of declaration, so the report is destroyed before the rows it points to.
TrelVendaPagarF::~TrelVendaPagarF() = default;

void TrelVendaPagarF::Abre(const MF::TOpcoes& opcoes)
{
    consulta_ = MF::Monta(opcoes);
    // The same grouping gives the row keys below and the captions in Monta, so both must come from
    // one set of options.
    agrupamento_ = MF::Agrupamento(opcoes);
    linhas_.clear();
    for (const QVariantList& r : RelatoriosDados::Linhas(*db_, consulta_)) linhas_.push_back(MF::LinhaDe(r));
    resumo_ = MF::Resume(linhas_);
    auto& rows = rows_->Rows();
    rows.clear();
    // IDX is the position in linhas_, so that vector must not be reordered or changed while the
    // report is in use.
    for (size_t i = 0; i < linhas_.size(); ++i)
        rows.push_back({int(i), MF::ChaveGrupo(linhas_[i], agrupamento_), linhas_[i].Tipo, linhas_[i].Departamento});
    Monta();
}

void TrelVendaPagarF::Monta()
{
    rep_ = std::make_unique<TQuickRep>(QStringLiteral("relVendaPagarF"));
    TQuickRep* rep = rep_.get();
    rep->ReportTitle = QStringLiteral("Relatório de movimentação financeira");
    Pagina(rep);
    rep->FirstPageHeader = rep->LastPageFooter = true;
    rep->SetRowSource(rows_.get());
    // The footer already clears the total after each group, but a generation cut short would leave
    // a partial sum for the next one.
    rep->BeforePrint = [this](bool&) { totalGrupo_ = Currency(); };
    const double w = rep->PrintableWidth();

    TQRBand* header = rep->AddBand(rbPageHeader, QStringLiteral("PageHeaderBand1"));
    // The page total goes in by address because it is still unknown while the band is being built.
    header->Height = Cabecalho(header, {&PrintedAt, &Site, Logo, &TotalPaginas});

    TQRBand* title = rep->AddBand(rbTitle, QStringLiteral("TitleBand1"));
    title->Height = 16;
    Texto(title, QStringLiteral("RELATÓRIO DE MOVIMENTAÇÃO FINANCEIRA"), 0, 1, w, true, 11, taCenter);
    auto* periodo = Texto(title, QString(), 0, 8, w, true, 9, taCenter);
    // Read at print time, so the two dates may be set after Abre.
    periodo->OnPrint = [this](QString& v) {
        v = QStringLiteral("PERÍODO ") + Data1Texto + QStringLiteral(" a ") + Data2Texto;
    };
    title->Frame.DrawTop = title->Frame.DrawBottom = true;
    title->Frame.Style = Qt::DotLine;

    // The movement behind the row being printed; the index is not checked, so it is for use only
    // while a row is current.
    const auto linha = [this]() -> const MF::TLinha& {
        return linhas_[size_t(rows_->Value(QStringLiteral("IDX")).toInt())];
    };

    // A group breaks when GRUPO changes, so rows with the same key have to arrive next to each
    // other.
    TQRGroup* group = rep->AddGroup(QStringLiteral("GroupHeaderBand1"), QStringLiteral("GRUPO"));
    group->Height = 12;
    const MF::TAgrupamento a = agrupamento_;
    if (a.MostraTipo) {
        Texto(group, QStringLiteral("TIPO:"), 0, 1, 12, true);
        auto* tipo = Texto(group, QString(), 13, 1, 50, true);
        tipo->OnPrint = [linha](QString& v) { v = linha().Tipo; };
    }
    if (a.MostraDepartamento) {
        // Beside the type the caption starts at 70 and the value at 96; in the type's place they
        // start at 0 and 26.
        const double x = a.DepartamentoNoLugarDoTipo ? 0 : 70;
        Texto(group, QStringLiteral("DEPARTAMENTO:"), x, 1, 25, true);
        auto* dep = Texto(group, QString(), x + 26, 1, 90, true);
        dep->OnPrint = [linha](QString& v) { v = linha().Departamento; };
    }
    // One table places both the headings and the detail cells, which keeps them aligned. The value
    // column takes the width left from 165 on.
    struct {
        const char* caption;
        double left, width;
        TQRAlignment align;
    } cols[] = {{"Data/Hora", 0, 24, taLeftJustify},
                {"Clientes / Fornecedores", 25, 55, taLeftJustify},
                {"Descrição", 81, 62, taLeftJustify},
                {"Forma Pgto", 144, 20, taLeftJustify},
                {"Valor", 165, w - 165, taRightJustify}};
    for (const auto& c : cols) Texto(group, QString::fromUtf8(c.caption), c.left, 6.5, c.width, true, 8, c.align);

    TQRBand* detail = rep->AddBand(rbDetail, QStringLiteral("DetailBand1"));
    detail->Height = 4.5;
    // Same order and count as cols: the loop below pairs them by index.
    const std::function<QString(const MF::TLinha&)> valores[] = {
        [](const MF::TLinha& l) { return l.Data.toString(QStringLiteral("dd/MM/yy HH:mm")); },
        [](const MF::TLinha& l) { return MF::Cliente(l); },
        [](const MF::TLinha& l) { return MF::Descricao(l); },
        [](const MF::TLinha& l) { return MF::FormaPgto(l); },
        [](const MF::TLinha& l) { return Valor(MF::Liquido(l)); },
    };
    for (int i = 0; i < 5; ++i) {
        auto* t = Texto(detail, QString(), cols[i].left, 0.3, cols[i].width, false, 7, cols[i].align);
        t->OnPrint = [linha, f = valores[i]](QString& v) { v = f(linha()); };
    }
    // Adds the net value once per line, ahead of the footer that prints the sum.
    detail->BeforePrint = [this, linha](bool&) { totalGrupo_ += MF::Liquido(linha()); };

    TQRBand* footer = rep->AddBand(rbGroupFooter, QStringLiteral("GroupFooterBand1"));
    footer->Height = 6;
    group->FooterBand = footer;
    footer->Frame.DrawTop = true;
    Texto(footer, QStringLiteral("Total:"), 144, 1, 20, true);
    auto* total = Texto(footer, QString(), 165, 1, w - 165, true, 8, taRightJustify);
    total->OnPrint = [this](QString& v) { v = Valor(totalGrupo_); };
    // Only after printing: the total's callback reads the sum while the footer is being drawn.
    footer->AfterPrint = [this](bool) { totalGrupo_ = Currency(); };

    TQRBand* summary = rep->AddBand(rbSummary, QStringLiteral("SummaryBand1"));
    summary->Height = 44;
    summary->Frame.DrawTop = true;
    const auto figura = [summary](const QString& caption, double left, double top, std::function<Currency()> f) {
        Texto(summary, caption, left, top, 28, true);
        auto* v = Texto(summary, QString(), left + 28, top, 35, true, 8, taRightJustify);
        v->OnPrint = [f](QString& s) { s = Valor(f()); };
    };
    // Abre assigns resumo_ in place, so this pointer stays valid and the figures are read when the
    // summary prints.
    const MF::TResumo* r = &resumo_;
    figura(QStringLiteral("Total Pgtos:"), 0, 2, [r] { return r->Pagos; });
    figura(QStringLiteral("Total Vales:"), 0, 7, [r] { return r->Vales; });
    figura(QStringLiteral("Total Saída:"), 0, 12, [r] { return r->Saida(); });
    figura(QStringLiteral("Total Entrada:"), 110, 2, [r] { return r->Recebidos; });
    figura(QStringLiteral("Total Saida..:"), 110, 7, [r] { return r->Saida(); });
    figura(QStringLiteral("Saldo........:"), 110, 12, [r] { return r->Saldo(); });
    Texto(summary, QStringLiteral("SAÍDA"), 0, 20, 60, true, 9);
    figura(QStringLiteral("Total Dinheiro:"), 0, 25, [r] { return r->SaidaDinheiro; });
    figura(QStringLiteral("Total Banco...:"), 0, 30, [r] { return r->SaidaBanco; });
    figura(QStringLiteral("Total Cheque..:"), 0, 35, [r] { return r->SaidaCheque; });
    Texto(summary, QStringLiteral("ENTRADA"), 110, 20, 60, true, 9);
    figura(QStringLiteral("Total Dinheiro:"), 110, 25, [r] { return r->EntradaDinheiro; });
    figura(QStringLiteral("Total Banco...:"), 110, 30, [r] { return r->EntradaBanco; });
    figura(QStringLiteral("Total Cheque..:"), 110, 35, [r] { return r->EntradaCheque; });
}

// Returns false, leaving the page total as it was, when the preparation fails.
bool TrelVendaPagarF::Prepara()
{
    if (!rep_) Monta();
    if (!rep_->Prepare()) return false;
    TotalPaginas = rep_->PageCount();
    return true;
}

// Needs the report built by Abre or Prepara; until then rep_ is null.
bool TrelVendaPagarF::Preview() { return rep_->Preview(); }
