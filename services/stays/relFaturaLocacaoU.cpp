/*
 * Lays out the rental invoice once in the constructor and fills it in Load. Most value labels hold
 * no text: they carry a function that reads f_ when the label prints, so Load must have succeeded
 * before the report is printed. The lines go another way, as rows of text held by rows_ and
 * matched to the detail fields by column name. Load also sets what depends on the sale, namely the
 * receivables, the remarks block with the summary's height, and the logo.
 */
#include "services/stays/relFaturaLocacaoU.h"

#include "core/DadosU.h"
#include "people/PeopleCommon.h"
#include "platform/data/DBTables.h"
#include "platform/report/QuickRpt.h"
#include "platform/rtl/SysUtils.h"
#include "services/stays/StaysPrintParts.h"

#include <functional>

namespace FatLocR = relFaturaLocacaoRules;

namespace {

// The label is created empty and asks `text` for its value at print time, which lets the layout
// exist before any sale is loaded. The functions passed here capture the form or its members by
// `this`, so the form must stay at the same address while its report is in use.
TQRLabel* FatLocValue(TQRBand* b, double left, double top, double width, std::function<QString()> text,
                      bool bold = false, double size = 8)
{
    TQRLabel* l = StaysPrintParts::Label(b, left, top, width, QString(), bold, size);
    l->OnPrint = [text = std::move(text)](QString& v) { v = text(); };
    return l;
}

// Used for the totals and the rows alike, so all amounts in this layout share two decimals and no
// thousands separator.
QString FatLocUMoney(rtl::Currency c) { return rtl::FormatCurr(QStringLiteral("######0.00"), c); }

// One entry drives both the heading and the detail field of a column, which keeps the two aligned.
struct TFatLocColuna {
    const char* Campo;
    const char* Titulo;
    double Left, Width;
    bool Numero;
};
// Each column starts 6 units after the previous one ends: 0 + 70 + 6 = 76, 76 + 380 + 6 = 462, and
// the last ends at 634 + 84 = 718, the full width used. Widening one means moving those after it.
// The first field of each entry must match a name given to the row source in Load.
const TFatLocColuna kFatLocColunas[] = {{"CODIGO", "Código", 0, 70, false},
                                        {"SERVICO", "Descrição", 76, 380, false},
                                        {"QTDE", "Qtde", 462, 80, true},
                                        {"VL_UNIT", "Vlr.Unit.", 548, 80, true},
                                        {"VL_VENDIDO", "Vlr.Total.", 634, 84, true}};

} // namespace

TrelFaturaLocacaoF::TrelFaturaLocacaoF(TDatabase* db) : db_(PeopleCommon::DatabaseOr(db))
{
    QuickRep1 = new TQuickRep(QStringLiteral("relFaturaLocacaoF"));
    QuickRep1->ReportTitle = QStringLiteral("Fatura de Locação");
    QuickRep1->PaperSize = A4;
    QuickRep1->Orientation = poPortrait;
    // Turns a text member of TFatura into a print-time getter. It keeps the pointer to the member,
    // not the text, so a second Load shows in the same labels.
    auto t = [this](QString FatLocR::TFatura::*campo) { return [this, campo] { return f_.*campo; }; };

    // The acknowledgement stub of every page.
    TQRBand* h = QuickRep1->AddBand(rbPageHeader, QStringLiteral("PageHeaderBand1"));
    h->Height = 86;
    auto* stub = h->Add<TQRShape>(QString());
    // The frame is 76 high in a band of 86, leaving 10 units between the stub and what follows.
    stub->SetBounds(0, 0, 718, 76);
    StaysPrintParts::Label(h, 6, 4, 100, QStringLiteral("ACEITE"), true);
    StaysPrintParts::Label(
        h, 6, 20, 540, QStringLiteral("RECEBI(EMOS) DE EMPRESA . AS LOCAÇÕES CONSTANTES NESSA FATURA INDICADA ABAIXO"));
    StaysPrintParts::Label(h, 560, 4, 150, QStringLiteral("FATURA DE LOCAÇÃO"), true)->Alignment = taCenter;
    FatLocValue(
        h, 560, 20, 150, [this] { return QStringLiteral("Nº: ") + f_.Numero; }, true)
        ->Alignment = taCenter;
    StaysPrintParts::Label(h, 6, 44, 160, QStringLiteral("DATA RECEBIMENTO:"));
    StaysPrintParts::Label(h, 180, 44, 360, QStringLiteral("IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR:"));

    // The company, the invoice and the customer, once.
    TQRBand* b = QuickRep1->AddBand(rbTitle, QStringLiteral("TitleBand1"));
    // Must cover the column headings placed at 280; being in the title band, they print once and
    // are not repeated on later pages.
    b->Height = 300;
    QRImage1 = b->Add<TQRImage>(QStringLiteral("QRImage1"));
    QRImage1->SetBounds(0, 0, 150, 70);
    QRImage1->Center = true;
    FatLocValue(b, 160, 0, 390, t(&FatLocR::TFatura::Razao), true, 10);
    FatLocValue(b, 160, 16, 390, t(&FatLocR::TFatura::EnderecoEmpresa));
    FatLocValue(b, 160, 30, 390, [this] { return QStringLiteral("CNPJ: ") + f_.Cnpj; });
    FatLocValue(b, 160, 44, 390, [this] {
        return QStringLiteral("INSC. EST.: ") + f_.Ie + QStringLiteral("   INSC. MUNICIPAL: ") + f_.Im;
    });
    FatLocValue(b, 160, 58, 390, [this] { return QStringLiteral("E-mail: ") + f_.Email; });
    auto* box = b->Add<TQRShape>(QString());
    box->SetBounds(560, 0, 158, 76);
    StaysPrintParts::Label(b, 560, 4, 158, QStringLiteral("FATURA DE LOCAÇÃO"), true)->Alignment = taCenter;
    FatLocValue(
        b, 564, 20, 150, [this] { return QStringLiteral("Nº: ") + f_.Numero; }, true);
    FatLocValue(b, 564, 36, 150, [this] { return QStringLiteral("Emissão: ") + f_.Emissao; });
    FatLocValue(
        b, 564, 52, 150, [this] { return QStringLiteral("VALOR R$: ") + FatLocUMoney(f_.Total); }, true);

    StaysPrintParts::Label(b, 0, 90, 718, QStringLiteral("DESTINATÁRIO"), true);
    // Draws a small caption with its value 13 units lower. The calls step y by 34 (108, 142, 176),
    // which leaves room for both lines and a gap.
    auto campo = [b](double x, double y, double w, const QString& titulo, std::function<QString()> v) {
        StaysPrintParts::Label(b, x, y, w, titulo, false, 7);
        FatLocValue(b, x, y + 13, w, std::move(v));
    };
    campo(0, 108, 500, QStringLiteral("Razão Social / Nome Cliente"), t(&FatLocR::TFatura::Nome));
    campo(510, 108, 208, QStringLiteral("CNPJ / CPF"), t(&FatLocR::TFatura::Documento));
    campo(0, 142, 500, QStringLiteral("Endereço"), t(&FatLocR::TFatura::Endereco));
    campo(510, 142, 120, QStringLiteral("CEP"), t(&FatLocR::TFatura::Cep));
    campo(640, 142, 78, QStringLiteral("UF"), t(&FatLocR::TFatura::Uf));
    campo(0, 176, 300, QStringLiteral("Cidade"), t(&FatLocR::TFatura::Cidade));
    campo(310, 176, 190, QStringLiteral("Insc.Est. / RG"), t(&FatLocR::TFatura::RgIe));
    campo(510, 176, 208, QStringLiteral("Telefone"), t(&FatLocR::TFatura::Telefone));
    for (const TFatLocColuna& c : kFatLocColunas) {
        TQRLabel* l = StaysPrintParts::Label(b, c.Left, 280, c.Width, QString::fromUtf8(c.Titulo), true);
        if (c.Numero) l->Alignment = taRightJustify;
    }

    TQRBand* d = QuickRep1->AddBand(rbDetail, QStringLiteral("DetailBand1"));
    d->Height = 16;
    for (const TFatLocColuna& c : kFatLocColunas) {
        auto* v = d->Add<TQRDBText>(QString());
        // The field finds its value by this name in the rows that Load hands to the report.
        v->DataField = QLatin1String(c.Campo);
        v->SetBounds(c.Left, 1, c.Width, 14);
        v->Font.Size = 8;
        if (c.Numero) v->Alignment = taRightJustify;
    }

    SummaryBand1 = QuickRep1->AddBand(rbSummary, QStringLiteral("SummaryBand1"));
    SummaryBand1->Height = 222;
    // The height is decided by Load, 222 or 266, and the band is not to grow by itself.
    SummaryBand1->MayStretch = false;
    TQRBand* s = SummaryBand1;
    StaysPrintParts::Label(s, 548, 4, 80, QStringLiteral("Total R$:"), true)->Alignment = taRightJustify;
    FatLocValue(
        s, 634, 4, 84, [this] { return FatLocUMoney(f_.Total); }, true)
        ->Alignment = taRightJustify;
    StaysPrintParts::Label(s, 0, 22, 100, QStringLiteral("Observações:"), true);
    auto* nota = s->Add<TQRMemo>(QString());
    // The note is the same for every sale, so it is set once here, unlike the two memos that Load
    // fills.
    nota->Lines = QStringList{FatLocR::NotaLegal()};
    nota->WordWrap = true;
    nota->SetBounds(0, 36, 440, 70);
    nota->Font.Size = 7;
    StaysPrintParts::Label(s, 450, 22, 100, QStringLiteral("Faturas:"), true);
    memFaturas = s->Add<TQRMemo>(QStringLiteral("memFaturas"));
    memFaturas->SetBounds(450, 36, 268, 70);
    memFaturas->Font.Size = 7;
    FatLocValue(s, 0, 116, 718, t(&FatLocR::TFatura::LocalData));
    StaysPrintParts::Label(s, 0, 160, 340, QStringLiteral("________________________________________________"))
        ->Alignment = taCenter;
    FatLocValue(s, 0, 174, 340, t(&FatLocR::TFatura::Razao))->Alignment = taCenter;
    StaysPrintParts::Label(s, 0, 188, 340, QStringLiteral("LOCADOR"), true)->Alignment = taCenter;
    StaysPrintParts::Label(s, 378, 160, 340, QStringLiteral("________________________________________________"))
        ->Alignment = taCenter;
    FatLocValue(s, 378, 174, 340, t(&FatLocR::TFatura::Nome))->Alignment = taCenter;
    StaysPrintParts::Label(s, 378, 188, 340, QStringLiteral("LOCATÁRIO"), true)->Alignment = taCenter;
    lblObsExtra_ = StaysPrintParts::Label(s, 0, 208, 200, QStringLiteral("Observações Extra:"), true);
    memObsExtra = s->Add<TQRMemo>(QStringLiteral("memObsExtra"));
    memObsExtra->WordWrap = true;
    // Starts at 222, exactly where the shorter summary ends, so this memo has room only after Load
    // raises the band to 266.
    memObsExtra->SetBounds(0, 222, 718, 40);
    memObsExtra->Font.Size = 7;
}

// The body runs before the members are destroyed, so the rows the report points to still exist
// while it is deleted.
TrelFaturaLocacaoF::~TrelFaturaLocacaoF() { delete QuickRep1; }

// May be called again for another sale. When it returns false, f_, the rows and the memos still
// hold the previous sale.
bool TrelFaturaLocacaoF::Load(int sale, const QVariantMap& company, const QDate& today)
{
    QVariantMap c = company;
    // The data module is used only when the caller gave no company, and only if its query is open
    // with a row; otherwise the map stays empty.
    if (c.isEmpty() && dadosF && dadosF->qryEmpresa && dadosF->qryEmpresa->Active() && !dadosF->qryEmpresa->IsEmpty())
        for (const QString& name : dadosF->qryEmpresa->FieldNames())
            c.insert(name.toUpper(), dadosF->qryEmpresa->FieldByName(name)->Value());
    // An invalid `today`, which is the default argument, means the current date.
    if (!FatLocR::Le(*db_, sale, c, today.isValid() ? today : QDate::currentDate(), f_)) return false;
    std::vector<QVariantList> linhas;
    // The values go in as finished text, in the same order as the column names listed below;
    // changing one order alone would put values under the wrong heading.
    for (const FatLocR::TItem& i : f_.Itens)
        linhas.push_back({i.Codigo, i.Servico, rtl::FormatFloat(QStringLiteral("######0.00"), i.Qtde),
                          FatLocUMoney(i.Unitario), FatLocUMoney(i.Total)});
    // This destroys the rows of an earlier Load while the report still points to them, so
    // SetRowSource must follow before anything reads the report.
    rows_ = std::make_unique<TQRMemoryRows>(QStringList{QStringLiteral("CODIGO"), QStringLiteral("SERVICO"),
                                                        QStringLiteral("QTDE"), QStringLiteral("VL_UNIT"),
                                                        QStringLiteral("VL_VENDIDO")},
                                            std::move(linhas));
    QuickRep1->SetRowSource(rows_.get());
    memFaturas->Lines = f_.Faturas;
    const bool extra = !f_.Observacao.isEmpty();
    lblObsExtra_->Enabled = extra;
    // Label and memo are switched together, and set on every call, so a sale without remarks does
    // not inherit those of the one before.
    memObsExtra->Enabled = extra;
    memObsExtra->Lines = extra ? QStringList{f_.Observacao} : QStringList{};
    // The taller band holds the remarks memo: 222 + 40 for its height, plus 4 to spare.
    SummaryBand1->Height = extra ? 266 : 222;
    StaysPrintParts::LoadLogo(QRImage1, f_.Logo);
    return true;
}
