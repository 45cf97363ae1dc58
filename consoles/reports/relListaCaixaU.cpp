/*
 * Prints a heading with the day and one detail line per shift returned by
 * FechamentosCaixaRules::Abertos. The constructor fixes the layout and connects the report to
 * rows_, Abre loads the rows and the day, and Prepara or Preview then walks them. The detail
 * callbacks look up the current row by column name at print time, so Abre comes before either of
 * these calls.
 */
#include "consoles/reports/relListaCaixaU.h"

#include "consoles/reports/FechamentosCaixaRules.h"
#include "consoles/reports/RelatoriosDados.h"
#include "consoles/reports/RelatoriosLayout.h"
#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "platform/data/DBTables.h"
#include "platform/report/QuickRpt.h"

#include <QFileInfo>

using namespace RelatoriosLayout;

// The names label the fetched values by position, so their order has to match the select list of
// Abertos; the callbacks below depend on these exact names.
struct TrelListaCaixaF::TRows : TQRMemoryRows {
    TRows()
        : TQRMemoryRows({QStringLiteral("FECHAMENTO_ABERTURA"), QStringLiteral("FECHAMENTO_DATA"),
                         QStringLiteral("CAIXA_NRCAIXA"), QStringLiteral("LOGIN")},
                        {})
    {
    }
};

TrelListaCaixaF::TrelListaCaixaF(TDatabase* db) : db_(db ? db : dadosF->Dados), rows_(std::make_unique<TRows>())
{
    Logo = RelatoriosDados::Logo(*db_);
    const QString variante = FuncoesU::MiravSetting(QStringLiteral("ListaCaixaFantasiaNrReduzido")).trimmed();
    // Without the setting the company is not queried and NumeroReduzido stays false. This check
    // also keeps an empty company name from matching an empty setting.
    if (!variante.isEmpty())
        NumeroReduzido = db_->QueryValue(QStringLiteral("SELECT FIRST 1 FANTASIA FROM EMPRESA ORDER BY COD_EMPRESA"))
                             .toString()
                             .trimmed() == variante;

    rep_ = std::make_unique<TQuickRep>(QStringLiteral("relListaCaixaF"));
    TQuickRep* rep = rep_.get();
    rep->ReportTitle = QStringLiteral("Lista de caixas abertos");
    Pagina(rep);
    rep->SetRowSource(rows_.get());
    const double w = rep->PrintableWidth();
    TQRBand* title = rep->AddBand(rbTitle, QStringLiteral("TitleBand1"));
    double top = 0;
    // A missing logo file takes no space: the title then starts at 0 instead of 21, just below the
    // image of height 20.
    if (!Logo.isEmpty() && QFileInfo::exists(Logo)) {
        auto* logo = title->Add<TQRImage>(QString());
        logo->SetBounds(0, 0, w, 20);
        logo->Center = true;
        logo->LoadFromFile(Logo);
        top = 21;
    }
    auto* titulo = Texto(title, QString(), 0, top, w, true, 11, taCenter);
    titulo->OnPrint = [this](QString& v) {
        v = QStringLiteral("LISTA DE CAIXAS ABERTOS DIA ") + dia_.toString(QStringLiteral("dd/MM/yyyy"));
    };
    top += 9;
    struct {
        const char* caption;
        // The last column takes what is left of the printable width, so it ends at the right
        // margin on the page set by Pagina.
        double left, width;
    } cols[] = {{"Caixa", 0, 20}, {"Abertura", 22, 40}, {"Fechamento", 64, 40}, {"Operador", 106, w - 106}};
    for (const auto& c : cols) Texto(title, QString::fromUtf8(c.caption), c.left, top, c.width, true, 9);
    title->Height = top + 5.5;
    title->Frame.DrawBottom = true;

    TQRBand* detail = rep->AddBand(rbDetail, QStringLiteral("DetailBand1"));
    detail->Height = 5;
    // Shared by the two date columns. It keeps just the field pointer, which is valid at print
    // time because both callers pass string literals.
    const auto momento = [this](const char* field) {
        const QVariant v = rows_->Value(QLatin1String(field));
        return MomentoDe(v).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    };
    Texto(detail, QString(), cols[0].left, 0.5, cols[0].width, false, 9)->OnPrint = [this](QString& v) {
        v = FechamentosCaixaRules::NumeroCaixa(rows_->Value(QStringLiteral("CAIXA_NRCAIXA")).toInt(), NumeroReduzido);
    };
    Texto(detail, QString(), cols[1].left, 0.5, cols[1].width, false, 9)->OnPrint = [momento](QString& v) {
        v = momento("FECHAMENTO_ABERTURA");
    };
    Texto(detail, QString(), cols[2].left, 0.5, cols[2].width, false, 9)->OnPrint = [momento](QString& v) {
        v = momento("FECHAMENTO_DATA");
    };
    Texto(detail, QString(), cols[3].left, 0.5, cols[3].width, false, 9)->OnPrint = [this](QString& v) {
        v = rows_->Value(QStringLiteral("LOGIN")).toString();
    };
}

// Defined here, where TRows and TQuickRep are complete types. Members are destroyed in reverse
// order, so rep_ goes before the rows_ it points to.
TrelListaCaixaF::~TrelListaCaixaF() = default;

void TrelListaCaixaF::Abre(QDate dia)
{
    // The title callback reads dia_, so it is stored together with the rows it describes.
    dia_ = dia;
    // Replaces the contents inside the existing TRows object, since the report keeps the pointer
    // given to SetRowSource.
    rows_->Rows() = RelatoriosDados::Linhas(*db_, FechamentosCaixaRules::Abertos(dia));
}

int TrelListaCaixaF::Linhas() const { return rows_->RecordCount(); }

bool TrelListaCaixaF::Prepara() { return rep_->Prepare(); }

bool TrelListaCaixaF::Preview() { return rep_->Preview(); }
