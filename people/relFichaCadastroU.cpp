/*
 * Prints one customer's values onto a pre-printed form. The constructor walks the table of places
 * and puts one label per entry on a single title band, so the report has no query and no row
 * source. The text of each label comes from PrintedValue, which treats three columns specially and
 * looks the others up in the map. The map is read during construction; previewing, preparing and
 * exporting then work on the finished report.
 */
#include "people/relFichaCadastroU.h"

#include "platform/report/QuickRpt.h"

#include <algorithm>

namespace {

// Place of each value on the form: top, left and width in millimetres inside the margins.
struct TFichaPlace {
    // The order is top, then left, so that entries sharing a line of the form start with the same
    // number; SetBounds takes left first.
    double top, left, width;
    const char* column;
};
// A column may stand in several places, as CLI_PROFISSAO does at 38.6 and 74.6. A name the map
// lacks prints as empty text.
constexpr TFichaPlace kFichaPlaces[] = {
    {17.2, 0.5, 121.2, "NOME_RAZAO"},
    {17.2, 122.5, 66.7, "FANTASIA"},
    {24.3, 0.5, 82.5, "ENDERECO_RESIDENCIAL"},
    {24.3, 156.1, 33.3, "BAIRRO_RESIDENCIAL"},
    {31.5, 0.5, 36.5, "CEP_RESIDENCIAL"},
    {31.5, 37.8, 64.8, "MUNICIPIO"},
    {31.5, 107.4, 5.6, "UF"},
    {31.5, 118.5, 36.5, "CLI_TEMPORESIDE"},
    {31.5, 156.1, 33.3, "TELEFONE"},
    {38.6, 0.5, 47.1, "CPF_CNPJ"},
    {38.6, 48.2, 51.6, "RG_IE"},
    {38.6, 104.8, 28.6, "DT_NASCIMENTO"},
    {38.6, 134.4, 54.8, "CLI_PROFISSAO"},
    {46.3, 3.7, 85.5, "CLI_NOME_PAI"},
    {46.3, 96.0, 92.9, "CLI_NOME_MAE"},
    {53.2, 0.5, 178.6, "CLI_CIDADENATAL"},
    {53.2, 179.9, 7.9, "CLI_UFNATAL"},
    {60.3, 0.5, 158.8, "CLI_EMPRESA_TRABALHA"},
    {60.3, 160.3, 29.1, "TELEFONE_EMPRESARIAL"},
    {67.5, 0.5, 88.1, "ENDERECO_EMPRESARIAL"},
    {67.5, 92.9, 37.0, "BAIRRO_EMPRESARIAL"},
    {67.5, 131.0, 44.2, "CIDADE_EMPRESARIAL"},
    {67.5, 179.9, 7.9, "UF_EMPRESARIAL"},
    {74.6, 0.5, 33.3, "CLI_TEMPOTRABALHO"},
    {74.6, 35.2, 53.2, "CLI_PROFISSAO"},
    {74.6, 89.4, 90.2, "CLI_RENDA_MENSAL"},
    {81.8, 0.5, 129.1, "CLI_CONJUGUE"},
    {81.8, 132.0, 57.4, "CLI_CONJUGUE_NASC"},
    {89.2, 0.5, 97.1, "CLI_CONJUGUE_TRABALHO"},
    {89.2, 98.2, 58.2, "CLI_CONJUGUE_RENDA"},
    {89.2, 160.9, 28.0, "CLI_CONJUGUE_FONE"},
    {102.9, 0.5, 184.4, "CLI_REFEMPRESA1"},
    {110.1, 0.5, 184.4, "CLI_REFEMPRESA2"},
    {117.2, 0.5, 184.4, "CLI_REFEMPRESA3"},
    {124.4, 0.5, 184.4, "CLI_REFEMPRESA4"},
    {131.5, 0.5, 184.4, "CLI_REFEMPRESA5"},
};

} // namespace

QString TrelFichaCadastroF::PrintedValue(const QHash<QString, QString>& v, const QString& column)
{
    if (column == QLatin1String("FANTASIA")) {
        const QString trade = v.value(QStringLiteral("FANTASIA"));
        // The comparison is exact, so names that differ in case or spacing are both printed.
        return trade == v.value(QStringLiteral("NOME_RAZAO")) ? QString() : trade;
    }
    if (column == QLatin1String("ENDERECO_RESIDENCIAL")) {
        QString street = v.value(QStringLiteral("ENDERECO_RESIDENCIAL")).trimmed();
        const QString number = v.value(QStringLiteral("NR_RESIDENCIAL")).trimmed();
        // "Rua A " with " 12 " gives "Rua A, 12"; a blank number adds no comma.
        if (!number.isEmpty()) street += QStringLiteral(", ") + number;
        return street;
    }
    if (column == QLatin1String("TELEFONE")) {
        // A phone field shows its mask when empty: filled means a digit typed.
        const QString mobile = v.value(QStringLiteral("CELULAR"));
        // One digit is enough: a mask such as "(  )     -    " has none, so the home phone is
        // printed instead.
        const bool filled = std::any_of(mobile.begin(), mobile.end(), [](QChar c) { return c.isDigit(); });
        return filled ? mobile : v.value(QStringLiteral("TELEFONE_RESIDENCIAL"));
    }
    return v.value(column);
}

TrelFichaCadastroF::TrelFichaCadastroF(const QHash<QString, QString>& values)
{
    QuickRep1 = new TQuickRep(QStringLiteral("relFichaCadastroF"));
    QuickRep1->ReportTitle = QStringLiteral("Ficha cadastral");
    QuickRep1->PaperSize = A4;
    QuickRep1->Units = upMM;
    // The places count from inside these margins: a left of 0.5 lies 10.5 mm from the paper's
    // edge.
    QuickRep1->LeftMargin = QuickRep1->RightMargin = QuickRep1->TopMargin = QuickRep1->BottomMargin = 10;
    TQRBand* band = QuickRep1->AddBand(rbTitle, QStringLiteral("TitleBand1"));
    // Must reach below the lowest place: 131.5 plus the label height of 4.5 is 136.
    band->Height = 140;
    for (const TFichaPlace& p : kFichaPlaces) {
        auto* l =
            band->Add<TQRLabel>(QString::fromLatin1(p.column), PrintedValue(values, QString::fromLatin1(p.column)));
        l->SetBounds(p.left, p.top, p.width, 4.5);
        l->Font.Size = 9;
    }
}

TrelFichaCadastroF::~TrelFichaCadastroF() { delete QuickRep1; }

bool TrelFichaCadastroF::Preview() { return QuickRep1->Preview(); }
bool TrelFichaCadastroF::Prepare() { return QuickRep1->Prepare(); }
bool TrelFichaCadastroF::ExportToPDF(const QString& path) { return QuickRep1->ExportToPDF(path); }
QString TrelFichaCadastroF::ErrorText() const { return QuickRep1->ErrorText(); }
