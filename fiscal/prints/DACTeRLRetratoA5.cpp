// The A5 DACTE.

#include "fiscal/prints/DACTeRLRetratoA5.h"

#include "fiscal/core/report/RvdDFeReport.h"
#include "fiscal/core/util/RvdDFeUtil.h"
#include "fiscal/cte_mdfe/CteMdfeEvento.h"
#include "fiscal/prints/DFeReportFortes.h"
#include "fiscal/prints/RvdCTeDACTeRL.h"
#include "platform/rvd/RvdUtil.h"

namespace dfe {

using namespace dacte;
using CteMdfe::TCTe;
using CteMdfe::TModal;
using CteMdfe::TTpCTe;

namespace {

constexpr double kLargura = 740;
constexpr double kRow = 16;

const QString kAereoCurto = QStringLiteral(
    "O Transporte coberto por este conhecimento se rege pelo código Brasileiro de Aeronáutica (Lei 7.565 de "
    "19/12/1986), especificamente pelas regras relativas a responsabilidade Civil prevista nos artigos 193, 241, 244, "
    "262 e 264, de cujo teor o Expedidor / Remetente declara concordar e ter plena ciência.");

// A party box: name, address, place and registrations, compact for the A5 sheet.
QStringList ParteA5(const CteMdfe::TParte& p)
{
    if (p.xNome.isEmpty()) return {};
    const auto& e = p.ender;
    return {p.xNome,
            QStringLiteral("ENDEREÇO: ") + e.xLgr + QStringLiteral(", ") + e.nro + QStringLiteral(" ") + e.xCpl +
                QStringLiteral(" - ") + e.xBairro,
            QStringLiteral("MUNICÍPIO: ") + e.xMun + QStringLiteral(" - ") + e.UF + QStringLiteral("   CEP: ") + Cep(e.CEP) +
                QStringLiteral("   PAÍS: ") + e.xPais,
            QStringLiteral("CNPJ/CPF: ") + CnpjCpf(p.CNPJCPF) + QStringLiteral("   INSCRIÇÃO ESTADUAL: ") + p.IE +
                QStringLiteral("   FONE: ") + Fone(p.fone)};
}

} // namespace

TfrmDACTeRLRetratoA5::TfrmDACTeRLRetratoA5()
{
    RLCTe.PaperSize = Custom;
    RLCTe.CustomPaperMM = QSizeF(210, 148);
    RLCTe.ReportTitle = QStringLiteral("DACTe Retrato A5");
}

TfrmDACTeRLRetratoA5::~TfrmDACTeRLRetratoA5() = default;

TfrmDACTeRL::TLayout TfrmDACTeRLRetratoA5::Layout()
{
    return [] { return std::unique_ptr<TfrmDACTeRL>(new TfrmDACTeRLRetratoA5()); };
}

void TfrmDACTeRLRetratoA5::Preparar()
{
    RLCTe.SetRowSource(nullptr);
    RLCTe.OnNeedData = [this](bool& more) {
        more = page_ < pages_;
        if (more) ++page_;
    };
    RLCTe.BeforePrint = [this](bool& print) { RLCTeBeforePrint(print); };
    BuildBands();
}

void TfrmDACTeRLRetratoA5::FillDocumentsTable()
{
    if (filled_) return;
    filled_ = true;
    DocumentPairs().Rows() = DocumentRows(*CTe());
    rows_ = int(DocumentPairs().Rows().size());
}

void TfrmDACTeRLRetratoA5::RLCTeBeforePrint(bool& print)
{
    print = true;
    const TCTe& c = *CTe();
    page_ = 0;
    DocumentRowsOnPage = 0;
    FillDocumentsTable();
    pages_ = A5PageCount(rows_);
    for (const char* n : {"rlb_15_ModDutoviario", "rlb_14_ModFerroviario", "rlb_13_ModAquaviario", "rlb_12_ModAereo",
                          "rlb_11_ModRodLot104"})
        Band(QLatin1String(n))->Height = 0;
    if (c.ide.modal == TModal::Aereo) Band(QStringLiteral("rlb_12_ModAereo"))->Height = 97;
    RLCTe.ReportTitle = ReportTitle(c.ide.nCT);
    FillHeader();
    FillData();
    FillObservations();
}

void TfrmDACTeRLRetratoA5::BuildBands()
{
    BuildStubs();
    BuildHeader();
    BuildData();
    BuildRows();
}

void TfrmDACTeRLRetratoA5::BuildStubs()
{
    const TCTe& c = *CTe();
    const TStubs stubs = A5StubsFor(c, DACTe()->PosCanhoto);
    auto stub = [&](TQRBand* b, const QString& s, double top, const QString& numero) {
        Box(b, QStringLiteral("rlsRecibo") + s, 0, top, kLargura, 40);
        Memo(b, QStringLiteral("rlmDeclaracao") + s, 3, top + 1, 600, 9, 5)->Lines = {kDeclaracao};
        Lbl(b, QStringLiteral("rllNome") + s, QStringLiteral("NOME"), 3, top + 12, 200, 8, 5);
        Lbl(b, QStringLiteral("rllRG") + s, QStringLiteral("RG"), 3, top + 28, 200, 8, 5);
        Lbl(b, QStringLiteral("rllAssinatura") + s, QStringLiteral("ASSINATURA / CARIMBO"), 210, 28 + top, 150, 8, 5);
        Lbl(b, QStringLiteral("rllChegada") + s, QStringLiteral("CHEGADA DATA/HORA  __/__/__  __:__"), 370, top + 12, 200, 8, 5);
        Lbl(b, QStringLiteral("rllSaida") + s, QStringLiteral("SAÍDA DATA/HORA  __/__/__  __:__"), 370, top + 28, 200, 8, 5);
        Lbl(b, QStringLiteral("rllCTeRecibo") + s, QStringLiteral("CT-E"), 610, top + 2, 125, 12, 9, true, taCenter);
        Lbl(b, QStringLiteral("rllNumRecibo") + s, numero + NumeroCTe(c.ide.nCT), 610, top + 15, 125, 10, 7, true, taCenter);
        Lbl(b, QStringLiteral("rllSerieRecibo") + s, QStringLiteral("SÉRIE: ") + A5Serie(c.ide.serie), 610, top + 27, 125,
            10, 7, true, taCenter);
    };
    auto page1 = [this] { return page_ == 1; };

    // 1: the receipt stub at the top.
    TQRBand* b = AddBand(QStringLiteral("rlb_01_Recibo"), 46);
    stub(b, QString(), 0, QStringLiteral("No "));
    Box(b, QStringLiteral("rlsCorte"), 0, 43, kLargura, 0, qrsHorLine)->PenColor = Qt::gray;
    b->BeforePrint = [b, stubs, page1](bool& print) {
        print = page1() && stubs.Top;
        Blank(b, !stubs.TopDrawn);
    };

    // 2: the air receipt.
    b = AddBand(QStringLiteral("rlb_01_Recibo_Aereo"), 80);
    Box(b, QStringLiteral("rlsReciboAereo"), 0, 0, kLargura, 76);
    Memo(b, QStringLiteral("rlmAereo"), 3, 1, kLargura - 6, 24, 5)->Lines = {kAereoCurto};
    Lbl(b, QStringLiteral("rllExpedidor"), QStringLiteral("EXPEDIDOR / REMETENTE"), 3, 28, 360, 8, 5, true);
    Lbl(b, QStringLiteral("rllDestinatarioAereo"), QStringLiteral("DESTINATÁRIO / RECEBEDOR"), 373, 28, 360, 8, 5, true);
    for (int i = 0; i < 2; ++i) {
        const double x = 3 + i * 370;
        const QString s = QString::number(i + 1);
        Lbl(b, QStringLiteral("rllNomeA") + s, QStringLiteral("NOME"), x, 38, 170, 8, 5);
        Lbl(b, QStringLiteral("rllRGA") + s, QStringLiteral("RG"), x + 180, 38, 170, 8, 5);
        Lbl(b, QStringLiteral("rllDataA") + s, QStringLiteral("DATA / HORA"), x, 50, 170, 8, 5);
        Lbl(b, QStringLiteral("rllAssA") + s, QStringLiteral("ASSINATURA"), x + 180, 50, 170, 8, 5);
    }
    Memo(b, QStringLiteral("rlmDeclaracaoAereo"), 3, 62, kLargura - 6, 9, 5)->Lines = {kDeclaracao};
    b->BeforePrint = [b, stubs, page1](bool& print) {
        print = page1() && stubs.Air;
        Blank(b, !stubs.AirDrawn);
    };
}

void TfrmDACTeRLRetratoA5::BuildHeader()
{
    // 3: the header, on every page.
    TQRBand* b = AddBand(QStringLiteral("rlb_02_Cabecalho"), 112);
    Box(b, QStringLiteral("rlsEmitente"), 0, 0, 330, 110);
    Box(b, QStringLiteral("rlsCabecalho"), 330, 0, kLargura - 330, 110);
    auto* logo = b->Add<TQRImage>(QStringLiteral("rliLogo"));
    logo->SetBounds(3, 3, 90, 50);
    byName_[logo->Name] = logo;
    Lbl(b, QStringLiteral("rlmEmitente"), QString(), 98, 2, 228, 10, 7, true);
    Memo(b, QStringLiteral("rlmDadosEmitente"), 98, 12, 228, 56, 5);
    Lbl(b, QStringLiteral("rllCapTipoCTe"), QStringLiteral("TIPO DO CT-E"), 3, 72, 160, 7, 5);
    Lbl(b, QStringLiteral("rllTipoCte"), QString(), 3, 79, 160, 9, 6, true);
    Lbl(b, QStringLiteral("rllCapTipoServ"), QStringLiteral("TIPO DO SERVIÇO"), 168, 72, 158, 7, 5);
    Lbl(b, QStringLiteral("rllTipoServico"), QString(), 168, 79, 158, 9, 6, true);
    Lbl(b, QStringLiteral("rllTituloTomaServico"), QStringLiteral("TOMADOR DO SERVIÇO"), 3, 90, 160, 7, 5);
    Lbl(b, QStringLiteral("rllTomaServico"), QString(), 3, 97, 160, 9, 6, true);
    Lbl(b, QStringLiteral("rllCapSuframa"), QStringLiteral("INSC. SUFRAMA DO DESTINATÁRIO"), 168, 90, 158, 7, 5);
    Lbl(b, QStringLiteral("rllSuframa"), QString(), 168, 97, 158, 9, 6);

    Lbl(b, QStringLiteral("rllDACTE"), QStringLiteral("DACTE"), 335, 1, 110, 12, 10, true, taCenter);
    Memo(b, QStringLiteral("rllDocAux"), 335, 13, 110, 14, 4)->Lines = {
        QStringLiteral("Documento Auxiliar do Conhecimento de Transporte Eletrônico")};
    Lbl(b, QStringLiteral("rllCapModal"), QStringLiteral("MODAL"), 450, 2, 280, 7, 5);
    Lbl(b, QStringLiteral("rllModal"), QString(), 450, 9, 280, 10, 7, true);
    const QStringList caps{QStringLiteral("MODELO"), QStringLiteral("SÉRIE"), QStringLiteral("NÚMERO"),
                           QStringLiteral("FOLHA"), QStringLiteral("DATA E HORA DE EMISSÃO")};
    const QStringList vals{QStringLiteral("rllModelo"), QStringLiteral("rllSerie"), QStringLiteral("rllNumCTe"),
                           QStringLiteral("rllPageNumber"), QStringLiteral("rllEmissao")};
    const double xs[] = {333, 378, 418, 488, 540}, ws[] = {45, 40, 70, 50, 190};
    Box(b, QStringLiteral("rlsLinhaH01"), 330, 28, kLargura - 330, 0, qrsHorLine);
    for (int i = 0; i < 5; ++i) {
        Lbl(b, QStringLiteral("rllCap") + vals[i], caps[i], xs[i], 29, ws[i], 7, 5);
        Lbl(b, vals[i], QString(), xs[i], 36, ws[i], 9, 7, true);
    }
    auto* barras = b->Add<TQRBarcode>(QStringLiteral("rliBarCode"));
    barras->Kind = TBarcodeKind::Code128C;
    barras->SetBounds(345, 47, 330, 29);
    byName_[barras->Name] = barras;
    Lbl(b, QStringLiteral("rllCapChave"), QStringLiteral("Chave de acesso"), 335, 76, 395, 7, 5);
    Lbl(b, QStringLiteral("rllChave"), QString(), 335, 83, 395, 9, 7, true);
    Lbl(b, QStringLiteral("rllDescricao"), QStringLiteral("N° PROTOCOLO"), 335, 93, 395, 7, 5);
    Lbl(b, QStringLiteral("rllProtocolo"), QString(), 335, 100, 395, 9, 7, true);
    b->BeforePrint = [this, b](bool& print) {
        print = true;
        Set(QStringLiteral("rllPageNumber"),
            QString::number(page_).rightJustified(2, u'0') + QLatin1Char('/') + QString::number(pages_).rightJustified(2, u'0'));
        b->ForceNewPage = page_ > 1;
    };
}

void TfrmDACTeRLRetratoA5::BuildData()
{
    const TCTe& c = *CTe();
    const bool normal = c.ide.tpCTe == TTpCTe::Normal;
    auto page1 = [this] { return page_ == 1; };

    // 4: sender and addressee; its handler also fills bands 5, 6 and 8.
    TQRBand* b = AddBand(QStringLiteral("rlb_03_DadosDACTe"), 62);
    Box(b, QStringLiteral("rlsDados"), 0, 0, kLargura, 60);
    Lbl(b, QStringLiteral("rllCapCFOP"), QStringLiteral("CFOP - NATUREZA DA OPERAÇÃO"), 3, 1, 300, 7, 5);
    Lbl(b, QStringLiteral("rllNatOperacao"), QString(), 3, 8, 300, 9, 6);
    Lbl(b, QStringLiteral("rllCapOrigem"), QStringLiteral("ORIGEM DA PRESTAÇÃO"), 310, 1, 210, 7, 5);
    Lbl(b, QStringLiteral("rllOrigem"), QString(), 310, 8, 210, 9, 6);
    Lbl(b, QStringLiteral("rllCapDestino"), QStringLiteral("DESTINO DA PRESTAÇÃO"), 525, 1, 210, 7, 5);
    Lbl(b, QStringLiteral("rllDestino"), QString(), 525, 8, 210, 9, 6);
    const QStringList partes{QStringLiteral("REMETENTE"), QStringLiteral("DESTINATÁRIO"), QStringLiteral("EXPEDIDOR"),
                             QStringLiteral("RECEBEDOR")};
    for (int i = 0; i < 2; ++i) {
        const double x = 3 + i * 370;
        Lbl(b, QStringLiteral("rlmParte%1Cap").arg(i), partes[i], x, 19, 360, 7, 5, true);
        Memo(b, QStringLiteral("rlmParte%1").arg(i), x, 26, 362, 32, 5);
    }
    b->BeforePrint = [page1](bool& print) { print = page1(); };

    // 5: shipper and receiver, only when there is either.
    b = AddBand(QStringLiteral("rlb_03_DadosRedespachoExpedidor"), 44);
    Box(b, QStringLiteral("rlsRedespacho"), 0, 0, kLargura, 42);
    for (int i = 2; i < 4; ++i) {
        const double x = 3 + (i - 2) * 370;
        Lbl(b, QStringLiteral("rlmParte%1Cap").arg(i), partes[i], x, 1, 360, 7, 5, true);
        Memo(b, QStringLiteral("rlmParte%1").arg(i), x, 8, 362, 32, 5);
    }
    const bool redespacho = !c.exped.xNome.isEmpty() || !c.receb.xNome.isEmpty();
    b->Enabled = redespacho;
    b->BeforePrint = [page1, redespacho](bool& print) { print = page1() && redespacho; };

    // 6: cargo, insurance and the tax situation.
    b = AddBand(QStringLiteral("rlb_04_DadosNotaFiscal"), 72);
    Box(b, QStringLiteral("rlsCarga"), 0, 0, kLargura, 70);
    Lbl(b, QStringLiteral("rllCapProdPred"), QStringLiteral("PRODUTO PREDOMINANTE"), 3, 1, 300, 7, 5);
    Lbl(b, QStringLiteral("rllProdPredominante"), QString(), 3, 8, 300, 9, 6);
    Lbl(b, QStringLiteral("rllCapOutrasCaract"), QStringLiteral("OUTRAS CARACTERÍSTICAS DA CARGA"), 310, 1, 250, 7, 5);
    Lbl(b, QStringLiteral("rllOutrasCaracteristicas"), QString(), 310, 8, 250, 9, 6);
    Lbl(b, QStringLiteral("rllCapVlrMerc"), QStringLiteral("VALOR TOTAL DA MERCADORIA"), 565, 1, 170, 7, 5);
    Lbl(b, QStringLiteral("rllVlrTotalMerc"), QString(), 565, 8, 170, 9, 6, false, taRightJustify);
    const QStringList qcaps{QStringLiteral("CUBAGEM (M3)"), QStringLiteral("PESO BRUTO (Kg)"),
                            QStringLiteral("PESO BASE CÁLC. (Kg)"), QStringLiteral("PESO AFERIDO (Kg)"),
                            QStringLiteral("QTDE. VOLUMES (Unid)")};
    for (int i = 0; i < 5; ++i) {
        Lbl(b, QStringLiteral("rllCapQtd%1").arg(i), qcaps[i], 5 + i * 147, 18, 140, 7, 5);
        Memo(b, QStringLiteral("rlmQtd%1").arg(i), 5 + i * 147, 25, 140, 14, 5);
    }
    const QStringList scaps{QStringLiteral("NOME DA SEGURADORA"), QStringLiteral("RESPONSÁVEL"),
                            QStringLiteral("NÚMERO DA APÓLICE"), QStringLiteral("NÚMERO DA AVERBAÇÃO")};
    for (int i = 0; i < 4; ++i) {
        Lbl(b, QStringLiteral("rllCapSeg%1").arg(i), scaps[i], 3 + i * 184, 40, 180, 7, 5);
        Lbl(b, QStringLiteral("rllSeg%1").arg(i), QString(), 3 + i * 184, 47, 180, 8, 6);
    }
    const QStringList icaps{QStringLiteral("SITUAÇÃO TRIBUTÁRIA"), QStringLiteral("% RED.BC.CALC."),
                            QStringLiteral("BASE DE CÁLCULO"), QStringLiteral("ALÍQ. ICMS"), QStringLiteral("VALOR ICMS"),
                            QStringLiteral("ICMS ST")};
    const double ix[] = {3, 260, 355, 450, 545, 640}, iw[] = {250, 90, 90, 90, 90, 95};
    for (int i = 0; i < 6; ++i) {
        Lbl(b, QStringLiteral("rllCapIcms%1").arg(i), icaps[i], ix[i], 55, iw[i], 7, 5);
        Lbl(b, QStringLiteral("rllIcms%1").arg(i), QString(), ix[i], 62, iw[i], 8, 6, false,
            i == 0 ? taLeftJustify : taRightJustify);
    }
    b->BeforePrint = [b, normal, page1](bool& print) {
        print = page1();
        Blank(b, !normal);
    };

    // 7: the complemented CT-e: not printed in this layout.
    b = AddBand(QStringLiteral("rlb_05_Complemento"), 0);
    b->BeforePrint = [](bool& print) { print = false; };

    // 8: the service value.
    b = AddBand(QStringLiteral("rlb_06_ValorPrestacao"), 38);
    Box(b, QStringLiteral("rlsValor"), 0, 0, kLargura, 36);
    for (int i = 0; i < 3; ++i) {
        const double x = 3 + i * 185;
        Lbl(b, QStringLiteral("rllCapNome%1").arg(i), QStringLiteral("NOME"), x, 1, 100, 7, 5);
        Lbl(b, QStringLiteral("rllCapValor%1").arg(i), QStringLiteral("VALOR"), x + 110, 1, 70, 7, 5);
        Memo(b, QStringLiteral("rlmCompNome%1").arg(i), x, 8, 105, 27, 5);
        Memo(b, QStringLiteral("rlmCompValor%1").arg(i), x + 110, 8, 70, 27, 5)->Alignment = taRightJustify;
    }
    Lbl(b, QStringLiteral("rllCapVTotPrest"), QStringLiteral("VALOR TOTAL DO SERVIÇO"), 560, 1, 175, 7, 5);
    Lbl(b, QStringLiteral("rllVTotPrest"), QString(), 560, 8, 175, 9, 7, true, taRightJustify);
    Lbl(b, QStringLiteral("rllCapVRec"), QStringLiteral("VALOR A RECEBER"), 560, 18, 175, 7, 5);
    Lbl(b, QStringLiteral("rllVRec"), QString(), 560, 25, 175, 9, 7, true, taRightJustify);
    b->BeforePrint = [page1](bool& print) { print = page1(); };
}

void TfrmDACTeRLRetratoA5::BuildRows()
{
    const TCTe& c = *CTe();
    TRvdCTeDACTeRL& d = *DACTe();
    const bool normal = c.ide.tpCTe == TTpCTe::Normal;
    const TStubs stubs = A5StubsFor(c, d.PosCanhoto);
    auto page1 = [this] { return page_ == 1; };

    // 10: titles of the document rows, on every page.
    TQRBand* b = AddBand(QStringLiteral("rlb_07_HeaderItens"), 11);
    for (int i = 1; i <= 2; ++i) {
        const double x = 3 + (i - 1) * 370;
        const QString s = QString::number(i);
        Lbl(b, QStringLiteral("rllTituloTpDoc") + s, QStringLiteral("TP DOC."), x, 2, 60, 7, 5, true);
        Lbl(b, QStringLiteral("rllTituloCNPJ") + s, QStringLiteral("CNPJ/CPF EMITENTE"), x + 62, 2, 128, 7, 5, true);
        Lbl(b, QStringLiteral("rllTituloSerie") + s, QStringLiteral("SÉRIE/NRO. DOCUMENTO"), x + 192, 2, 170, 7, 5, true);
    }
    Box(b, QStringLiteral("rlsHeaderItens"), 0, 0, kLargura, 11);

    // 11: the document rows of the page, two documents a row.
    b = AddBand(QStringLiteral("rlb_08_Itens"), kRow);
    for (int r = 0; r < kA5RowsPerPage; ++r) {
        for (int i = 1; i <= 2; ++i) {
            const double x = 3 + (i - 1) * 370, y = r * kRow + 3;
            const QString s = QStringLiteral("%1_%2").arg(i).arg(r);
            Lbl(b, QStringLiteral("rldbtTpDoc") + s, QString(), x, y, 60, 10, 6);
            Lbl(b, QStringLiteral("rldbtCnpjEmitente") + s, QString(), x + 62, y, 128, 10, 6);
            Lbl(b, QStringLiteral("rldbtDocumento") + s, QString(), x + 192, y, 170, 10, 6);
        }
    }
    b->BeforePrint = [this, b, normal](bool& print) {
        Blank(b, !normal);
        FillRows();
        print = b->Height > 0;
    };
    b->AfterPrint = [this](bool) {
        if (DocumentRowsOnPage >= kA5RowsPerPage && page_ < pages_) DocumentRowsOnPage = 0;
    };

    // 12-16: the modal bands; only the air band takes room.
    for (const char* n : {"rlb_15_ModDutoviario", "rlb_14_ModFerroviario", "rlb_13_ModAquaviario"}) {
        b = AddBand(QLatin1String(n), 0);
        b->BeforePrint = [](bool& print) { print = false; };
    }
    b = AddBand(QStringLiteral("rlb_12_ModAereo"), 97);
    Box(b, QStringLiteral("rlsAereo"), 0, 0, kLargura, 95);
    Lbl(b, QStringLiteral("rllTitAereo"), QStringLiteral("INFORMAÇÕES ESPECÍFICAS DO MODAL AÉREO"), 3, 1, 400, 9, 6, true);
    Lbl(b, QStringLiteral("rllCapCaracSer"), QStringLiteral("CARACTERISTICAS ADICIONAIS DO SERVIÇO"), 3, 12, 360, 7, 5);
    Lbl(b, QStringLiteral("rllCaracSer"), c.compl_.xCaracSer, 3, 19, 360, 9, 6);
    Lbl(b, QStringLiteral("rllCapCaracAd"), QStringLiteral("CARACTERISTICAS ADICIONAIS DO TRANSPORTE"), 373, 12, 360, 7, 5);
    Lbl(b, QStringLiteral("rllCaracAd"), c.compl_.xCaracAd, 373, 19, 360, 9, 6);
    Lbl(b, QStringLiteral("rllCapRetira"), QStringLiteral("RETIRA"), 3, 32, 100, 7, 5);
    Lbl(b, QStringLiteral("rllRetira"), c.ide.retira ? QStringLiteral("SIM") : QStringLiteral("NÃO"), 3, 39, 100, 9, 6);
    Lbl(b, QStringLiteral("rllCapDetRetira"), QStringLiteral("DADOS RELATIVOS A RETIRADA DA CARGA"), 110, 32, 600, 7, 5);
    Lbl(b, QStringLiteral("rllDetRetira"), c.ide.xDetRetira, 110, 39, 600, 9, 6);
    Lbl(b, QStringLiteral("rllCapTrecho"), QStringLiteral("TRECHO"), 3, 52, 300, 7, 5);
    b->BeforePrint = [b, c, page1](bool& print) {
        print = page1() && b->Height > 0;
        Blank(b, !(c.ide.tpCTe == TTpCTe::Normal && c.ide.modal == TModal::Aereo));
    };
    b = AddBand(QStringLiteral("rlb_11_ModRodLot104"), 0);
    b->Enabled = false;
    b->BeforePrint = [](bool& print) { print = false; };

    // 9: road data, observations, the tax authority's reserve and the stamp.
    b = AddBand(QStringLiteral("rlb_09_Obs"), 56);
    Box(b, QStringLiteral("rlsObs"), 0, 0, kLargura, 54);
    const TA5Road road = A5Road(c);
    Lbl(b, QStringLiteral("rllCapRNTRC"), QStringLiteral("RNTRC DA EMPRESA"), 3, 1, 90, 7, 5);
    Lbl(b, QStringLiteral("rllRNTRC"), road.RNTRC, 3, 8, 90, 9, 6);
    Lbl(b, QStringLiteral("rllCapCIOT"), QStringLiteral("CIOT"), 96, 1, 90, 7, 5);
    Lbl(b, QStringLiteral("rllCIOT"), road.CIOT, 96, 8, 90, 9, 6);
    Lbl(b, QStringLiteral("rllCapLotacao"), QStringLiteral("LOTAÇÃO"), 189, 1, 50, 7, 5);
    Lbl(b, QStringLiteral("rllLotacao"), road.Lotacao, 189, 8, 50, 9, 6);
    Lbl(b, QStringLiteral("rllCapDtPrevEntrega"), QStringLiteral("DATA PREVISTA DE ENTREGA"), 242, 1, 100, 7, 5);
    Lbl(b, QStringLiteral("rllDtPrevEntrega"), road.DataPrevista, 242, 8, 100, 9, 6);
    Lbl(b, QStringLiteral("rllLegislacao"),
        QStringLiteral("ESSE CT-e DE TRANSP. ATENDE LEGISLAÇÃO DE TRANSP. RODO.EM VIGOR"), 345, 5, 390, 9, 6, true);
    Box(b, QStringLiteral("rlsObsLinha"), 0, 18, kLargura, 0, qrsHorLine);
    Lbl(b, QStringLiteral("rllCapObs"), QStringLiteral("Observações - Informações Complementares"), 3, 19, 480, 7, 5, true);
    Memo(b, QStringLiteral("rlmObs"), 3, 26, 480, 26, 5);
    Lbl(b, QStringLiteral("rllCapFisco"), QStringLiteral("RESERVADO AO FISCO"), 490, 19, 245, 7, 5, true);
    Memo(b, QStringLiteral("rlmObsFisco"), 490, 26, 245, 26, 5);
    Lbl(b, QStringLiteral("rllMsgTeste"), QString(), 10, 24, 470, 22, 14, true, taCenter);
    b->BeforePrint = [page1](bool& print) { print = page1(); };

    // 17: the receipt stub at the bottom, on a one-page CT-e only (it comes after the last row).
    b = AddBand(QStringLiteral("rlb_18_Recibo"), 46);
    Box(b, QStringLiteral("rlsCorte2"), 0, 2, kLargura, 0, qrsHorLine)->PenColor = Qt::gray;
    {
        Box(b, QStringLiteral("rlsRecibo2"), 0, 5, kLargura, 40);
        Memo(b, QStringLiteral("rlmDeclaracao2"), 3, 6, 600, 9, 5)->Lines = {kDeclaracao};
        Lbl(b, QStringLiteral("rllNome2"), QStringLiteral("NOME"), 3, 17, 200, 8, 5);
        Lbl(b, QStringLiteral("rllRG2"), QStringLiteral("RG"), 3, 33, 200, 8, 5);
        Lbl(b, QStringLiteral("rllAssinatura2"), QStringLiteral("ASSINATURA / CARIMBO"), 210, 33, 150, 8, 5);
        Lbl(b, QStringLiteral("rllChegada2"), QStringLiteral("CHEGADA DATA/HORA  __/__/__  __:__"), 370, 17, 200, 8, 5);
        Lbl(b, QStringLiteral("rllSaida2"), QStringLiteral("SAÍDA DATA/HORA  __/__/__  __:__"), 370, 33, 200, 8, 5);
        Lbl(b, QStringLiteral("rllCTeRecibo2"), QStringLiteral("CT-E"), 610, 7, 125, 12, 9, true, taCenter);
        Lbl(b, QStringLiteral("rllNumRecibo2"), QStringLiteral("N° ") + NumeroCTe(c.ide.nCT), 610, 20, 125, 10, 7, true,
            taCenter);
        Lbl(b, QStringLiteral("rllSerieRecibo2"), QStringLiteral("SÉRIE: ") + A5Serie(c.ide.serie), 610, 32, 125, 10, 7,
            true, taCenter);
    }
    b->BeforePrint = [this, stubs, page1](bool& print) { print = page1() && pages_ == 1 && stubs.Bottom; };

    // 18: the footer, likewise.
    b = AddBand(QStringLiteral("rlb_17_Sistema"), 13);
    // The moment beside the caption, as the portrait prints it: only when asked for.
    if (d.ImprimirHoraSaida) {
        auto* hora = b->Add<TQRSysData>(QStringLiteral("rlsDataHora"), qrsDateTime);
        hora->Text = QStringLiteral("DATA E HORA DA IMPRESSÃO: ");
        hora->SetBounds(3, 2, 300, 9);
        hora->Font.Size = 5;
        byName_[hora->Name] = hora;
    } else
        Lbl(b, QStringLiteral("rlsDataHora"), QStringLiteral("DATA E HORA DA IMPRESSÃO: "), 3, 2, 300, 9, 5);
    Lbl(b, QStringLiteral("rllblSistema"), d.Sistema + QStringLiteral(" - ") + d.Usuario, 400, 2, 335, 9, 5, false,
        taRightJustify);
    b->BeforePrint = [this, page1](bool& print) { print = page1() && pages_ == 1; };
}

void TfrmDACTeRLRetratoA5::FillRows()
{
    const int first = (page_ - 1) * kA5RowsPerPage;
    const int count = std::max(0, std::min(kA5RowsPerPage, rows_ - first));
    TQRBand* b = Band(QStringLiteral("rlb_08_Itens"));
    b->Height = kRow * count;
    for (int r = 0; r < kA5RowsPerPage; ++r) {
        const QVariantList row = r < count ? DocumentPairs().Rows()[first + r] : QVariantList(6);
        for (int i = 1; i <= 2; ++i) {
            const QString s = QStringLiteral("%1_%2").arg(i).arg(r);
            const int k = (i - 1) * 3;
            Set(QStringLiteral("rldbtTpDoc") + s, row[k].toString());
            Set(QStringLiteral("rldbtCnpjEmitente") + s, row[k + 1].toString());
            Set(QStringLiteral("rldbtDocumento") + s, row[k + 2].toString());
            Element(QStringLiteral("rldbtCnpjEmitente") + s)->Width = A5CnpjWidth(row[k + 2].toString());
            // Slots below the page's last row take no room.
            if (r >= count)
                for (const char* n : {"rldbtTpDoc", "rldbtCnpjEmitente", "rldbtDocumento"})
                    Element(QLatin1String(n) + s)->Enabled = false;
        }
    }
    DocumentRowsOnPage += count;
}

void TfrmDACTeRLRetratoA5::FillHeader()
{
    const TCTe& c = *CTe();
    TRvdCTeDACTeRL& d = *DACTe();
    auto* logo = dynamic_cast<TQRImage*>(Element(QStringLiteral("rliLogo")));
    auto* dados = MemoOf(QStringLiteral("rlmDadosEmitente"));
    auto* nome = Label(QStringLiteral("rlmEmitente"));
    // A file name or the picture's own data, as the portrait takes it.
    const bool temLogo = TDFeReportFortes::LoadLogo(*logo, d.Logo);
    logo->Enabled = temLogo;
    if (d.ExpandeLogoMarca) {
        logo->SetBounds(2, 2, 326, 106);
        logo->Stretch = true;
        nome->Enabled = dados->Enabled = false;
    } else {
        nome->Caption = c.emit_.xNome;
        dados->Lines = A5IssuerLines(c.emit_, d.Site);
    }
    Set(QStringLiteral("rllModal"), TransportModalToName(static_cast<TcteModal>(int(c.ide.modal) - 1)));
    Set(QStringLiteral("rllModelo"), QString::number(c.ide.mod));
    Set(QStringLiteral("rllSerie"), A5Serie(c.ide.serie));
    Set(QStringLiteral("rllNumCTe"), NumeroCTe(c.ide.nCT));
    Set(QStringLiteral("rllEmissao"), DateTimeBr(c.ide.dhEmi));
    dynamic_cast<TQRBarcode*>(Element(QStringLiteral("rliBarCode")))->Text = rvd::OnlyNumber(c.Id);
    Set(QStringLiteral("rllChave"), FormatAccessKey(rvd::OnlyNumber(c.Id)));
    Set(QStringLiteral("rllTipoCte"), CteMdfe::CteTypeToText(c.ide.tpCTe));
    Set(QStringLiteral("rllTipoServico"), CteMdfe::CteServiceTypeToText(c.ide.tpServ));
    Set(QStringLiteral("rllTomaServico"), A5Taker(c));
    Set(QStringLiteral("rllSuframa"), c.dest.ISUF);
    const TProtocolArea a = A5ProtocolArea(c);
    Set(QStringLiteral("rllDescricao"), a.Title);
    Set(QStringLiteral("rllProtocolo"), a.Protocol);
}

void TfrmDACTeRLRetratoA5::FillData()
{
    const TCTe& c = *CTe();
    Set(QStringLiteral("rllNatOperacao"),
        QString::number(c.ide.CFOP).rightJustified(4, u'0') + QStringLiteral(" - ") + c.ide.natOp);
    Set(QStringLiteral("rllOrigem"), Lugar(c.ide.xMunIni, c.ide.UFIni, c.ide.cMunIni));
    Set(QStringLiteral("rllDestino"), Lugar(c.ide.xMunFim, c.ide.UFFim, c.ide.cMunFim));
    SetLines(QStringLiteral("rlmParte0"), ParteA5(c.rem));
    SetLines(QStringLiteral("rlmParte1"), ParteA5(c.dest));
    SetLines(QStringLiteral("rlmParte2"), ParteA5(c.exped));
    SetLines(QStringLiteral("rlmParte3"), ParteA5(c.receb));

    Set(QStringLiteral("rllProdPredominante"), c.infCTeNorm.proPred);
    Set(QStringLiteral("rllOutrasCaracteristicas"), c.infCTeNorm.xOutCat);
    // Decided: the boxes the portrait fills are filled here with its values.
    Set(QStringLiteral("rllVlrTotalMerc"), Money(c.infCTeNorm.vCarga));
    const TQuantities q = Quantities(c);
    const QStringList* cols[] = {&q.Cubagem, &q.PesoBruto, &q.PesoBase, &q.PesoAferido, &q.Volumes};
    for (int i = 0; i < 5; ++i) SetLines(QStringLiteral("rlmQtd%1").arg(i), *cols[i]);
    const TA5Insurance s = A5Insurance(c);
    const QString sv[] = {s.Seguradora, s.Responsavel, s.Apolice, s.Averbacao};
    for (int i = 0; i < 4; ++i) Set(QStringLiteral("rllSeg%1").arg(i), sv[i]);
    const TIcmsValues v = IcmsValues(c);
    const QString iv[] = {A5Situacao(c), v.RedBC, v.BaseCalculo, v.Aliquota, v.Valor, v.ST};
    for (int i = 0; i < 6; ++i) Set(QStringLiteral("rllIcms%1").arg(i), iv[i]);

    const TComponents comp = Components(c);
    for (int i = 0; i < 3; ++i) {
        SetLines(QStringLiteral("rlmCompNome%1").arg(i), comp.Names[i]);
        SetLines(QStringLiteral("rlmCompValor%1").arg(i), comp.Values[i]);
    }
    Set(QStringLiteral("rllVTotPrest"), Money(c.vTPrest));
    Set(QStringLiteral("rllVRec"), Money(c.vRec));
}

void TfrmDACTeRLRetratoA5::FillObservations()
{
    const TCTe& c = *CTe();
    const TObservations o = A5Observations(c);
    SetLines(QStringLiteral("rlmObs"), o.Lines);
    SetLines(QStringLiteral("rlmObsFisco"), A5FiscoLines(c));
    auto* stamp = Label(QStringLiteral("rllMsgTeste"));
    stamp->Caption = o.Stamp;
    stamp->Enabled = !o.Stamp.isEmpty();
}

} // namespace dfe
