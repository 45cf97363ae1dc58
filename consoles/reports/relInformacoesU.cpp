/*
 * Builds a one-page sales report once, in the constructor, and fills it with figures afterwards.
 * The labels that depend on data hold OnPrint callbacks, which read Totais, Rankings and the two
 * date texts from the object while the page is being printed. So the caller sets Data1Texto and
 * Data2Texto and calls Abre before Prepara or Preview. A second Abre on the same object replaces
 * the figures without touching the layout.
 */
#include "consoles/reports/relInformacoesU.h"

#include "consoles/reports/RelatoriosDados.h"
#include "consoles/reports/RelatoriosLayout.h"
#include "core/DadosU.h"
#include "platform/report/QuickRpt.h"
#include "platform/rtl/SysUtils.h"

using namespace RelatoriosLayout;
namespace IV = InformacoesVendasRules;

namespace {
// The same tipo builds the statement and decodes its rows, because LinhaDe has to read the columns
// that Monta selected for that kind. A query without rows gives an empty vector.
std::vector<IV::TLinha> Linhas(TDatabase& db, IV::TConsultaTipo tipo, QDate d1, QDate d2)
{
    std::vector<IV::TLinha> linhas;
    for (const QVariantList& r : RelatoriosDados::Linhas(db, IV::Monta(tipo, d1, d2)))
        linhas.push_back(IV::LinhaDe(tipo, r));
    return linhas;
}
} // namespace

TrelInformacoesF::TrelInformacoesF(TDatabase* db) : PrintedAt(rtl::Now()), db_(db ? db : dadosF->Dados)
{
    Logo = RelatoriosDados::Logo(*db_);
    rep_ = std::make_unique<TQuickRep>(QStringLiteral("relInformacoesF"));
    TQuickRep* rep = rep_.get();
    rep->ReportTitle = QStringLiteral("Informações sobre vendas");
    Pagina(rep);
    const double w = rep->PrintableWidth();
    TQRBand* band = rep->AddBand(rbTitle, QStringLiteral("TitleBand1"));
    // Static because its address goes to Cabecalho, and the label texts are produced after the
    // constructor has returned.
    static const QString kSistema = QStringLiteral("Sistema Mirav");
    double top = Cabecalho(band, {&PrintedAt, &kSistema, Logo, nullptr});
    auto* titulo = Texto(band, QString(), 0, top, w, true, 11, taCenter);
    titulo->OnPrint = [this](QString& v) {
        v = QStringLiteral("INFORMAÇÕES SOBRE VENDAS") + QStringLiteral(" - Período: ") + Data1Texto +
            QStringLiteral(" a ") + Data2Texto;
    };
    top += 9;
    auto* quantidade = Texto(band, QString(), 0, top, w, true, 9);
    quantidade->OnPrint = [this](QString& v) {
        // Without a quantity the caption prints alone rather than with a zero.
        v = QStringLiteral("Total de Produtos Vendidos: ") +
            (Totais.TemQuantidade ? rtl::FloatToStr(Totais.Quantidade) : QString());
    };
    top += 6;
    // Captureless lambdas convert to plain function pointers, so one loop can print two stored
    // fields and the computed Lucro().
    const std::pair<const char*, rtl::Currency (*)(const IV::TLinha&)> totais[] = {
        {"Custo: ", [](const IV::TLinha& l) { return l.Custo; }},
        {"Venda: ", [](const IV::TLinha& l) { return l.Venda; }},
        {"Lucro: ", [](const IV::TLinha& l) { return l.Lucro(); }},
    };
    for (int i = 0; i < 3; ++i) {
        // Columns start at 0, 63 and 126 with a width of 62, which leaves a gap of 1 between them.
        auto* t = Texto(band, QString(), i * 63, top, 62, true, 9);
        // The pair is copied into the callback, since the totais array is gone by the time the
        // label prints.
        t->OnPrint = [this, c = totais[i]](QString& v) { v = QString::fromUtf8(c.first) + Valor(c.second(Totais)); };
    }
    top += 8;
    const char* blocos[] = {"Produto Mais Vendido", "Grupo Mais Vendido", "Produto Mais Lucrativo",
                            "Grupo Mais Lucrativo"};
    for (int b = 0; b < 4; ++b) {
        auto* linha = band->Add<TQRShape>(QString());
        linha->Shape = qrsHorLine;
        linha->SetBounds(0, top, w, 1);
        top += 2;
        // Blocks 0 and 2 rank products, 1 and 3 rank groups. The captions in blocos must keep the
        // order of Rankings, because b indexes both.
        const bool produto = b % 2 == 0;
        for (int i = 0; i < 5; ++i) {
            Texto(band, QStringLiteral("%1º %2").arg(i + 1).arg(QString::fromUtf8(blocos[b])), 0, top, 40, true, 7);
            // Below the last ranked row the names print empty and the figures "0,00".
            const auto item = [this, b, i]() {
                const auto& r = Rankings[size_t(b)];
                return size_t(i) < r.size() ? r[size_t(i)] : IV::TLinha();
            };
            auto* nome = Texto(band, QString(), 41, top, w - 41, false, 7);
            nome->OnPrint = [this, b, i, item, produto](QString& v) {
                v = size_t(i) < Rankings[size_t(b)].size() ? IV::Nome(item(), produto) : QString();
            };
            Texto(band, QStringLiteral("Qtde Vendida"), 41, top + 3.5, 18, true, 7);
            auto* qt = Texto(band, QString(), 59, top + 3.5, 20, false, 7, taRightJustify);
            qt->OnPrint = [item](QString& v) { v = IV::Quantidade(item()); };
            Texto(band, QStringLiteral("Custo    Venda      Lucro"), 84, top + 3.5, 40, true, 7);
            auto* valores = Texto(band, QString(), 124, top + 3.5, w - 124, false, 7);
            valores->Font.Name = QStringLiteral("Courier New");
            valores->OnPrint = [item](QString& v) { v = IV::Valores(item()); };
            // Each ranked row takes 8 and the rule above the block takes 2, so a block of five
            // rows is 42 high whether or not its ranking is full.
            top += 8;
        }
    }
    band->Height = top + 2;
}

TrelInformacoesF::~TrelInformacoesF() = default;

void TrelInformacoesF::Abre(QDate data1, QDate data2)
{
    using T = IV::TConsultaTipo;
    // The indexes follow the printed blocks, not the order of the queries: both product lists run
    // first and land in 0 and 2. The last argument of Ranking is true for the two lists ranked by
    // profit.
    Rankings[0] = IV::Ranking(Linhas(*db_, T::ProdutosPorQuantidade, data1, data2), false);
    Rankings[2] = IV::Ranking(Linhas(*db_, T::ProdutosPorLucro, data1, data2), true);
    Rankings[1] = IV::Ranking(Linhas(*db_, T::GruposPorQuantidade, data1, data2), false);
    Rankings[3] = IV::Ranking(Linhas(*db_, T::GruposPorLucro, data1, data2), true);
    const auto totais = Linhas(*db_, T::Totais, data1, data2);
    // An empty result resets Totais, so figures of an earlier period cannot stay on the page.
    Totais = totais.empty() ? IV::TLinha() : totais.front();
}

bool TrelInformacoesF::Prepara() { return rep_->Prepare(); }

bool TrelInformacoesF::Preview() { return rep_->Preview(); }
