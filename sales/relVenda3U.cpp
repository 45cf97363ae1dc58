/*
 * Prints the hotel check-out sheet in a standard form and a customer variant, chosen by one flag
 * at construction. The constructor lays out bands and labels once through Monta, without data;
 * print callbacks on them read the object's fields while the report runs. Abre takes the snapshot
 * of the sale screen, makes the rows and hands them to the engine, and Preview or ExportToPDF come
 * after it. Resumo has to be filled before Abre because it decides the number of rows. Stay dates,
 * descriptions and instalment texts come from VendaMenorRules.
 */
#include "sales/relVenda3U.h"

// The report engine's alignment names are the controls' own: this unit includes no control header.

#include "core/Funcoes/FuncoesU.h"
#include "platform/report/QuickRpt.h"
#include "platform/rtl/SysUtils.h"
#include "platform/win/Paths.h"
#include "sales/CadVendaImpressaoRules.h"
#include "sales/SaleBusinessFacts.h"
#include "sales/relVendaMenorRules.h"

#include <QDate>
#include <QFileInfo>
#include <QTime>

#include <cmath>

namespace {

namespace CP = CadVendaImpressaoRules;
namespace VM = VendaMenorRules;

TQRLabel* EstLabel(TQRBand* band, double left, double top, double width, const QString& caption = QString(),
                   bool bold = false, double size = 8)
{
    return VendaTelaLabel(band, left, top, width, caption, bold, size);
}

} // namespace

TrelVenda3F::TrelVenda3F() : TrelVenda3F(false) {}

// variant_ has to be set before Monta runs, since band kinds, heights and callbacks branch on it.
TrelVenda3F::TrelVenda3F(bool variant) : variant_(variant) { Monta(); }

// Builds the layout once. The callbacks capture this, so the report is tied to the object's
// address, which is why copying is deleted. They read the data at print time, so the public fields
// may be filled after construction.
void TrelVenda3F::Monta()
{
    QuickRep1 = new TQuickRep(variant_ ? QStringLiteral("relPersBrastemF") : QStringLiteral("relVenda3F"));
    QuickRep1->ReportTitle = QStringLiteral("Venda");
    QuickRep1->PaperSize = A4;
    QuickRep1->Orientation = poPortrait;
    QuickRep1->TopMargin = 10;
    QuickRep1->BottomMargin = 10;
    QuickRep1->LeftMargin = 5;
    QuickRep1->RightMargin = 10;
    QuickRep1->PrintIfEmpty = true;
    // The counters are members and outlive one run, so they go back to zero before the report
    // prints.
    QuickRep1->BeforePrint = [this](bool&) {
        CabecalhosImpressos = PaginasNoResumo = QuantidadeDiarias = 0;
        TotalQuantidade = 0;
    };
    auto empresa = [this](const char* c) { return Empresa.value(QLatin1String(c)).trimmed(); };
    auto cli = [this](const char* c) { return tela_.ClienteTexto(c); };

    // ---- Page header ----
    TQRBand* header = QuickRep1->AddBand(rbPageHeader, QStringLiteral("PageHeaderBand1"));
    header->Height = 22;
    EstLabel(header, 4, 2, 130)->OnPrint = [](QString& v) {
        v = QStringLiteral("Data: ") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    };
    EstLabel(header, 136, 2, 110)->OnPrint = [](QString& v) {
        v = QStringLiteral("Hora: ") + QTime::currentTime().toString(QStringLiteral("hh:mm:ss"));
    };
    EstLabel(header, 250, 2, 120)->OnPrint = [this](QString& v) {
        v = QStringLiteral("Página: ") + QString::number(QuickRep1->PageNumber());
        if (variant_) v += QStringLiteral("/") + QString::number(CabecalhosImpressos);
    };
    TQRLabel* brand = EstLabel(header, 420, 2, 305);
    brand->Alignment = taRightJustify;
    brand->Font.Underline = true;
    brand->OnPrint = [this](QString& v) { v = variant_ ? QStringLiteral("Mirav Rivurudi") : Site; };
    QRImage1 = header->Add<TQRImage>(QStringLiteral("QRImage1"));
    QRImage1->SetBounds(0, 20, 725, 0);
    QRImage1->Stretch = true;
    // The logo is loaded and the band sized before the header prints, because Empresa is still
    // empty when Monta runs. Without a picture the header is 22 high, with one 22 + 80 = 102.
    header->BeforePrint = [this, header](bool&) {
        if (!(CabecalhosImpressos == PaginasNoResumo && CabecalhosImpressos != 0)) ++CabecalhosImpressos;
        CarregaLogo();
        QRImage1->Height = QRImage1->Picture().isNull() ? 0 : 80;
        header->Height = 22 + QRImage1->Height;
    };

    // ---- Title: guest and stay ----
    TQRBand* title = QuickRep1->AddBand(rbTitle, QStringLiteral("TitleBand1"));
    title->Height = variant_ ? 150 : 166;
    TQRLabel* dados = EstLabel(title, 4, 4, 200, QStringLiteral("DADOS DO CLIENTE"), true, 9);
    dados->Font.Underline = true;
    EstLabel(title, 4, 22, 50, QStringLiteral("Cliente:"), true);
    EstLabel(title, 56, 22, 400)->OnPrint = [this](QString& v) { v = tela_.NomeCliente(); };
    // An exact match, accent included: any other TIPO_CLIENTE, an empty one too, gets the company
    // captions C.N.P.J. and I.E. and the company number format.
    auto fisica = [this] { return tela_.ClienteTexto("TIPO_CLIENTE") == QStringLiteral("FÍSICA"); };
    EstLabel(title, 460, 22, 60, QString(), true)->OnPrint = [fisica](QString& v) {
        v = fisica() ? QStringLiteral("C.P.F.:") : QStringLiteral("C.N.P.J.:");
    };
    EstLabel(title, 522, 22, 200)->OnPrint = [cli, fisica](QString& v) {
        // A missing number prints as blank and skips the formatters.
        const QString doc = cli("CPF_CNPJ");
        v = doc.isEmpty() ? QString() : fisica() ? FuncoesU::FormatCpf(doc) : FuncoesU::FormatCnpj(doc);
    };
    EstLabel(title, 4, 38, 220)->OnPrint = [cli, fisica](QString& v) {
        v = (fisica() ? QStringLiteral("R.G.: ") : QStringLiteral("I.E.: ")) + cli("RG_IE");
    };
    EstLabel(title, 230, 38, 240)->OnPrint = [cli](QString& v) {
        v = QStringLiteral("Telefone: ") + cli("TELEFONE_RESIDENCIAL");
    };
    EstLabel(title, 476, 38, 246)->OnPrint = [cli](QString& v) { v = QStringLiteral("Celular: ") + cli("CELULAR"); };
    EstLabel(title, 4, 54, 60, QStringLiteral("Endereço:"), true);
    EstLabel(title, 66, 54, 656)->OnPrint = [this, cli](QString& v) {
        v = CP::Endereco(cli("ENDERECO_RESIDENCIAL"), cli("NR_RESIDENCIAL"), cli("REFERENCIA_RESIDENCIAL"),
                         variant_ ? cli("BAIRRO_NOME") : QString(), cli("BAIRRO_RESIDENCIAL"), cli("NOME_MUNICIPIO"),
                         cli("UF"), cli("CEP_RESIDENCIAL"));
    };
    // Running offset of the next row. The variant leaves out the e-mail and reservation rows, 16
    // each, so its check-in row lands at 70 + 22 = 92 instead of 70 + 16 + 22 + 16 = 124.
    double top = 70;
    if (!variant_) {
        EstLabel(title, 4, top, 400)->OnPrint = [cli](QString& v) { v = QStringLiteral("email: ") + cli("EMAIL"); };
        top += 16;
    }
    TQRLabel* hosp = EstLabel(title, 4, top + 4, 240, QStringLiteral("DADOS DA HOSPEDAGEM"), true, 9);
    hosp->Font.Underline = true;
    top += 22;
    if (!variant_) {
        // The label keeps its place in the layout and prints blank unless both the login and
        // USUARIO_RESERVA are there.
        EstLabel(title, 4, top, 500)->OnPrint = [this](QString& v) {
            v = LoginReserva.isEmpty() || tela_.Venda.value(QStringLiteral("USUARIO_RESERVA")).isNull()
                    ? QString()
                    : QStringLiteral("Reserva efetuada dia: ") + tela_.Texto("DT_RESERVA") + QStringLiteral(" por: ") +
                          LoginReserva;
        };
        top += 16;
    }
    // Both date labels call this, so check-in and check-out come from the same rule. The variant
    // does not look at BO_ORCAMENTO and does not reorder the dates.
    auto estadia = [this] {
        const QVariant entrada = tela_.Venda.value(QStringLiteral("NOTA_DT_ENTRADA"));
        const QVariant venda = tela_.Venda.value(QStringLiteral("DT_VENDA"));
        return variant_ ? VM::EstadiaCliente(entrada, venda) : VM::Estadia(tela_.Texto("BO_ORCAMENTO"), entrada, venda);
    };
    EstLabel(title, 4, top, 130, QStringLiteral("Data/Hora Check-in:"), true);
    EstLabel(title, 136, top, 200)->OnPrint = [estadia](QString& v) { v = estadia().Checkin; };
    EstLabel(title, 360, top, 140, QStringLiteral("Data/Hora Check-out:"), true);
    EstLabel(title, 502, top, 200)->OnPrint = [estadia](QString& v) { v = estadia().Checkout; };
    top += 16;
    EstLabel(title, 4, top, 140, QStringLiteral("Responsável Check-in:"), true);
    EstLabel(title, 146, top, 150)->OnPrint = [this](QString& v) { v = tela_.UsuarioIn; };
    EstLabel(title, 300, top, 150, QStringLiteral("Responsável Check-out:"), true);
    EstLabel(title, 452, top, 120)->OnPrint = [this](QString& v) { v = tela_.UsuarioOut; };
    EstLabel(title, 576, top, 80, QStringLiteral("Nº Controle:"), true);
    EstLabel(title, 658, top, 66)->OnPrint = [this](QString& v) { v = tela_.Texto("NF"); };
    top += 20;
    title->AfterPrint = [this](bool) { TotalQuantidade = 0; };

    // ---- One band per line (or the check-out dialog's summary) ----
    TQRBand* detail = QuickRep1->AddBand(rbDetail, QStringLiteral("DetailBand1"));
    detail->Height = 16;
    // Captions go on the title band at the final offset, value cells on the detail band. The cells
    // come back in the order of this list, and the detail callback addresses them by index 0 to 6,
    // so a column inserted here shifts those indexes.
    const std::vector<TQRLabel*> cells = VendaTelaColunas(title, top, detail,
                                                          {{"Produto / Serviço", 4, 300, false},
                                                           {"Qtde", 306, 70, true},
                                                           {"Unidade", 380, 46, false},
                                                           {"Vlr. Unit.", 428, 70, true},
                                                           {"Vlr. Bruto", 500, 72, true},
                                                           {"Vlr. Desc.", 574, 70, true},
                                                           {"Vlr. Líq.", 648, 76, true}});
    // Shares the detail band with the seven cells; the callback below enables either the memo or
    // the cells. It stretches because the dialog's summary may have several lines.
    auto* resumo = detail->Add<TQRMemo>(QStringLiteral("memoResumo"));
    resumo->SetBounds(4, 0, 716, 15);
    resumo->WordWrap = resumo->AutoStretch = true;
    resumo->Font.Size = 8;
    detail->BeforePrint = [this, cells, resumo](bool&) {
        const bool summarised = !Resumo.isEmpty();
        resumo->Enabled = summarised;
        resumo->Lines = Resumo;
        // Set on each print in both directions, so a report reused with another Resumo does not
        // keep the earlier choice.
        for (TQRLabel* l : cells) l->Enabled = !summarised;
        if (summarised) return;
        // RecordNumber counts from 1, the vectors from 0. A number outside the lines, possible
        // when the report prints without rows, leaves before any item is read.
        const int i = QuickRep1->RecordNumber() - 1;
        if (i < 0 || i >= int(tela_.Itens.size())) return;
        const QVariantMap& item = tela_.Itens[size_t(i)];
        // Same index as Itens: LeVendaTela fills both vectors together.
        const QVariantMap& text = tela_.ItensTexto[size_t(i)];
        auto s = [&](const char* c) { return item.value(QLatin1String(c)).toString().trimmed(); };
        auto n = [&](const char* c) { return item.value(QLatin1String(c)).toDouble(); };
        // The stay print describes a product by MODELO, where the compact print uses NOME_VULGAR.
        cells[0]->Caption = VM::Descricao(s("SERVICO"), s("MODELO"), s("COD_BARRAS"));
        const bool room = s("PROD_TIPOITEM") == QLatin1String("APARTAMENTO");
        double quantity = n("QTDE");
        if (room) {
            // Holds the rounded nights of the room line being printed; a later room line replaces
            // it, nothing is added up. Nights stay out of TotalQuantidade, which sums the other
            // lines.
            QuantidadeDiarias = int(std::lround(n("QTDE")));
            cells[1]->Caption =
                rtl::FormatFloat(QStringLiteral("00"), QuantidadeDiarias) + QStringLiteral(" Diária(s)");
            // Without an entry date the amount follows the rounded nights shown. With QTDE 1.6 at
            // 100 the cell reads 02 nights either way, but the gross is 2 x 100 = 200 without the
            // date and 1.6 x 100 = 160 with it.
            if (tela_.Venda.value(QStringLiteral("NOTA_DT_ENTRADA")).isNull()) quantity = QuantidadeDiarias;
        } else {
            cells[1]->Caption = text.value(QStringLiteral("QTDE")).toString();
            TotalQuantidade += n("QTDE");
        }
        cells[2]->Caption = s("UNIDADE");
        cells[3]->Caption = text.value(QStringLiteral("VL_UNIT")).toString();
        cells[4]->Caption = CP::Dinheiro(quantity * n("VL_UNIT"));
        cells[5]->Caption = CP::Dinheiro(n("DESCONTO"));
        // DESCONTO is an amount for the whole line, not per unit: 2 x 50 with a discount of 10
        // gives 90.
        cells[6]->Caption = CP::Dinheiro(quantity * n("VL_UNIT") - n("DESCONTO"));
    };

    // ---- Totals, payment, observations and signature: once after the lines, or at the foot of
    //      every page in the customer variant ----
    TQRBand* summary = QuickRep1->AddBand(variant_ ? rbPageFooter : rbSummary, QStringLiteral("SummaryBand1"));
    // The band is built the same way for both kinds. As a page footer it prints repeatedly, so its
    // callback sets the captions afresh from tela_ and adds nothing up; a running sum here would
    // grow from page to page.
    summary->Height = 170;
    summary->Frame.DrawTop = true;
    // Same order as the column pairs in the callback below, which fills kindValues by index.
    const char* kinds[] = {"Hospedagem:", "Frigobar:", "Lavanderia:", "Ligações:"};
    std::vector<TQRLabel*> kindValues, totalValues;
    for (int i = 0; i < 4; ++i) {
        EstLabel(summary, 4, 4 + i * 16, 80, QString::fromUtf8(kinds[i]), true);
        kindValues.push_back(EstLabel(summary, 86, 4 + i * 16, 200));
    }
    const char* totals[] = {"Total Bruto:", "Descontos:", "Pago Parcial:", "Total a Pagar:"};
    for (int i = 0; i < 4; ++i) {
        EstLabel(summary, 500, 4 + i * 16, 110, QString::fromUtf8(totals[i]), true)->Alignment = taRightJustify;
        TQRLabel* v = EstLabel(summary, 612, 4 + i * 16, 110, QString(), i == 3);
        v->Alignment = taRightJustify;
        totalValues.push_back(v);
    }
    TQRLabel* formaCaption = EstLabel(summary, 4, 70, 140, QString(), true);
    auto* pagamento = summary->Add<TQRMemo>(QStringLiteral("memoPagamento"));
    pagamento->SetBounds(4, 86, 480, 15);
    pagamento->WordWrap = pagamento->AutoStretch = true;
    pagamento->Font.Size = 8;
    TQRLabel* obsCaption = EstLabel(summary, 4, 116, 120, QString(), true);
    auto* obs = summary->Add<TQRMemo>(QStringLiteral("memoObs"));
    obs->SetBounds(4, 132, 480, 15);
    obs->WordWrap = true;
    obs->Font.Size = 8;
    EstLabel(summary, 500, 132, 222, QString(44, QLatin1Char('_')))->Alignment = taRightJustify;
    TQRLabel* signer = EstLabel(summary, 500, 148, 222, QString(), true);
    signer->Alignment = taRightJustify;
    // The label pointers are captured by value: the local vectors are gone once Monta returns,
    // while the labels live on in the report.
    summary->BeforePrint = [this, kindValues, totalValues, formaCaption, pagamento, obsCaption, obs, signer,
                            empresa](bool&) {
        const char* pairs[4][2] = {{"NOTA_QT_HOSP", "NOTA_TOT_HOSP"},
                                   {"NOTA_QT_FRIG", "NOTA_TOT_FRIG"},
                                   {"NOTA_QT_LAV", "NOTA_TOT_LAV"},
                                   {"NOTA_QT_LIG", "NOTA_TOT_LIG"}};
        // Quantity and total as the screen shows them, for instance "2 - 300,00". When just the
        // lodging is wanted, index 0 keeps its figures and the other three read 0,00.
        for (int i = 0; i < 4; ++i)
            kindValues[size_t(i)]->Caption =
                SomenteHospedagem && i > 0
                    ? QStringLiteral("0,00")
                    : tela_.Texto(pairs[i][0]) + QStringLiteral(" - ") + tela_.Texto(pairs[i][1]);
        // Lodging alone: gross and amount to pay are the same figure, with discount and part
        // payment at zero, so the column still adds up.
        if (SomenteHospedagem) {
            totalValues[0]->Caption = totalValues[3]->Caption = tela_.Texto("NOTA_TOT_HOSP");
            totalValues[1]->Caption = totalValues[2]->Caption = QStringLiteral("0,00");
        } else {
            totalValues[0]->Caption = tela_.Texto("TOTAL_BRUTO");
            totalValues[1]->Caption = CP::Dinheiro(tela_.Numero("DESCONTO_PRODUTOS"));
            // In money, as "Descontos:": the stored figure alone would print "50" for 50,00.
            totalValues[2]->Caption = CP::Dinheiro(tela_.Numero("NOTA_TOT_REC_PARCIAL"));
            totalValues[3]->Caption = tela_.Texto("NOTA_TOT_RESTANTE");
        }
        formaCaption->Caption = SomenteHospedagem ? QString() : QStringLiteral("Forma de Pagamento:");
        // With lodging alone the payment caption is blanked and the memo switched off, so neither
        // shows.
        pagamento->Enabled = !SomenteHospedagem;
        // Card receipts count as received here, and the stay format puts a line break after three
        // instalments; the split turns those breaks into memo lines.
        pagamento->Lines = VM::Pagamento(tela_.ParcelasPagamento(true), true).split(QLatin1Char('\n'));
        // The line of business decides whether the notes are headed as a place for guests' names.
        obsCaption->Caption = SaleBusiness::FatosDoRamo(empresa("EMPRESA_RAMOATIVIDADE")).NotesGuests
                                  ? QStringLiteral("Obs/Hóspede(s)")
                                  : QStringLiteral("Observações:");
        obs->Lines = tela_.Venda.value(QStringLiteral("OBSERVACAO")).toString().split(QLatin1Char('\n'));
        signer->Caption = tela_.NomeCliente();
    };
    summary->AfterPrint = [this](bool) { PaginasNoResumo = CabecalhosImpressos; };
}

TrelVenda3F::~TrelVenda3F()
{
    // The engine holds a raw pointer to the rows from SetRowSource, so the report goes first and
    // the rows after it.
    delete QuickRep1;
    rows_.reset();
}

void TrelVenda3F::CarregaLogo()
{
    // Cleared first, so a blank path or a missing file leaves no earlier logo behind; the header
    // then sees a null picture and gives it no height.
    QRImage1->Clear();
    const QString logo = Empresa.value(QStringLiteral("IMAGEM")).trimmed();
    if (logo.isEmpty()) return;
    // A missing file prints without the logo (the customer variant too).
    const QString local = win::MapPath(logo);
    if (QFileInfo::exists(local)) QRImage1->LoadFromFile(local);
}

// Takes over the snapshot and builds the row source. The rows carry just an index and serve to
// repeat the detail band; its callback picks the line through RecordNumber. Five lines give five
// rows, a filled Resumo one.
void TrelVenda3F::Abre(TVendaTela tela)
{
    tela_ = std::move(tela);
    std::vector<QVariantList> rows;
    // The summary replaces the detail: the band prints once.
    const size_t count = Resumo.isEmpty() ? tela_.Itens.size() : 1;
    for (size_t i = 0; i < count; ++i) rows.push_back({int(i)});
    // The assignment frees the rows of an earlier call while the report still points at them, so
    // SetRowSource has to follow at once.
    rows_ = std::make_unique<TQRMemoryRows>(QStringList{QStringLiteral("LINHA")}, std::move(rows));
    QuickRep1->SetRowSource(rows_.get());
}

// Call Abre first: it is what gives the report its rows and tela_ its data.
bool TrelVenda3F::Preview() { return QuickRep1->Preview(); }
bool TrelVenda3F::ExportToPDF(const QString& path) { return QuickRep1->ExportToPDF(path); }
QString TrelVenda3F::ErrorText() const { return QuickRep1->ErrorText(); }
