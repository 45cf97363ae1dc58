// The CT-e event print.

#include "fiscal/prints/DACTeEventoRL.h"

#include "fiscal/core/util/RvdDFeUtil.h"
#include "fiscal/prints/DACTeRL.h"
#include "fiscal/prints/DANFeRL.h"
#include "fiscal/prints/RvdCTeDACTeRL.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rvd/RvdUtil.h"

namespace dfe {

using CteMdfe::TAmbiente;

namespace {

const char* const kConsulteCce =
    "CONSULTE A AUTENTICIDADE DA CARTA DE CORREÇÃO ELETRÔNICA NO SITE DA SEFAZ AUTORIZADORA.";

} // namespace

TfrmCTeDAEventoRL::TfrmCTeDAEventoRL() : TDFeEventoForm(QStringLiteral("RLCTeEvento"), TfrmDACTeRL::ApplyMargins) {}

std::optional<dfeevento::TPdfInfo> TfrmCTeDAEventoRL::InfoPdf() const
{
    if (!CTe) return std::nullopt;
    return dfeevento::TPdfInfo{QStringLiteral("DACTE - Conhecimento nº ") + TfrlDANFeRL::MaskedNumber(CTe->ide.nCT),
                               dacteevento::PdfKeywords(*CTe)};
}

void TfrmCTeDAEventoRL::Layout(TRvdCTeDACTeRL& dacte, CteMdfe::TEventoCTeItem& evento, CteMdfe::TCTe* cte,
                               const QString& fileName)
{
    PrintOuPdf(TfrmCTeDAEventoRLRetrato::Layout(), dacte, evento, cte, fileName);
}

TfrmCTeDAEventoRLRetrato::TfrmCTeDAEventoRLRetrato() : TDFeEventoRetrato(QStringLiteral("Arial"))
{
    TituloPelaSequencia();
    BuildBands();
}

void TfrmCTeDAEventoRLRetrato::BuildBands()
{
    TQRBand* titulo = RLCTeEvento.AddBand(rbPageHeader, QStringLiteral("rlb_01_Titulo"));
    TitleBox(titulo);
    titulo->BeforePrint = [this](bool&) { SetTitle(dacteevento::Titulo(Evento->infEvento.tpEvento)); };

    TQRBand* doc = RLCTeEvento.AddBand(rbTitle, QStringLiteral("rlb_02_Documento"));
    doc->Height = 100;
    DocumentBox(doc, QStringLiteral("CONHECIMENTO DE TRANSPORTE ELETRÔNICO - CT-e"), QStringLiteral("rllNumCTe"));
    Field(doc, QStringLiteral("rllChave"), QStringLiteral("Chave de acesso"), 0, 48, 400);
    auto* barras = doc->Add<TQRBarcode>(QStringLiteral("rliBarCode"));
    barras->Kind = TBarcodeKind::Code128C;
    barras->SetBounds(420, 24, 320, 48);
    doc->BeforePrint = [this, barras](bool& imprime) {
        imprime = CTe != nullptr;
        if (!imprime) return;
        SetDocument(QStringLiteral("rllNumCTe"), CTe->ide.mod, CTe->ide.serie, TfrlDANFeRL::MaskedNumber(CTe->ide.nCT),
                    CTe->ide.dhEmi);
        const QString chave = rvd::OnlyNumber(CTe->Id);
        SetText(QStringLiteral("rllChave"), FormatAccessKey(chave));
        barras->Text = chave;
    };

    for (const bool tomador : {false, true}) {
        const QString p = tomador ? QStringLiteral("Toma") : QStringLiteral("Emit");
        TQRBand* b = RLCTeEvento.AddBand(rbColumnHeader, tomador ? QStringLiteral("rlb_04_Tomador")
                                                                 : QStringLiteral("rlb_03_Emitente"));
        PartyBox(b, p, tomador ? QStringLiteral("TOMADOR DO SERVIÇO") : QStringLiteral("EMITENTE"),
                 tomador ? QStringLiteral("CNPJ/CPF") : QStringLiteral("CNPJ"));
        b->BeforePrint = [this, tomador, p](bool& imprime) {
            imprime = CTe != nullptr;
            if (!imprime) return;
            CteMdfe::TParte parte;
            if (!tomador) FillParty(p, CTe->emit_);
            else if (dacteevento::Tomador(*CTe, parte)) FillParty(p, parte);
        };
    }

    TQRBand* ev = RLCTeEvento.AddBand(rbColumnHeader, QStringLiteral("rlb_05_Evento"));
    EventBox(ev);
    ev->BeforePrint = [this](bool&) { FillEventBox(*Evento, dacteevento::TituloEvento(Evento->infEvento.tpEvento)); };

    TQRBand* cond = RLCTeEvento.AddBand(rbColumnHeader, QStringLiteral("rlb_06_Condicoes"));
    cond->Height = 44;
    Lbl(cond, QStringLiteral("rllTituloCondicoes"), QStringLiteral("CONDICÕES DE USO"), 0, 4, 400, 12, 7, tagTitulo,
        true);
    AddMemo(cond, QStringLiteral("rlmCondicoes"), 3, 20, kLargura - 6, 20, 7);
    // The notice under the memo, however far the memo grows.
    TQRBand* aviso = HomologationNotice(cond);
    cond->BeforePrint = [this, aviso](bool& imprime) {
        const CteMdfe::TInfEventoCTe& e = Evento->infEvento;
        imprime = dacteevento::CondicoesImprime(e);
        aviso->Enabled = imprime && e.tpAmb == TAmbiente::Homologacao;
        if (!imprime) return;
        // The designed text never prints: the memo is filled or stays empty.
        TQRMemo* memo = Memo(QStringLiteral("rlmCondicoes"));
        memo->Lines.clear();
        memo->Enabled = dacteevento::CondicoesComTexto(e.tpEvento);
        const dacteevento::TCondicoes c = dacteevento::Condicoes(e);
        SetText(QStringLiteral("rllTituloCondicoes"), c.Titulo);
        memo->Lines = c.Linhas;
    };

    TQRBand* corr = RLCTeEvento.AddBand(rbColumnHeader, QStringLiteral("rlb_07_Correcao"));
    corr->Height = 44;
    Lbl(corr, QStringLiteral("rllTituloCorrecao"), QStringLiteral("CORREÇÃO"), 0, 4, 400, 12, 7, tagTitulo, true);
    const struct {
        const char* nome;
        const char* titulo;
        double l, w;
    } colunas[] = {{"rlmItem", "ITEM", 0, 60},
                   {"rlmGrupo", "GRUPO", 60, 140},
                   {"rlmCampo", "CAMPO", 200, 140},
                   {"rlmValor", "VALOR", 340, 400}};
    for (const auto& c : colunas) {
        Lbl(corr, QString::fromLatin1(c.nome) + QStringLiteral("Cap"), QString::fromLatin1(c.titulo), c.l + 3, 18,
            c.w - 6, 10, 6, tagLegenda, true);
        AddMemo(corr, QString::fromLatin1(c.nome), c.l + 3, 30, c.w - 6, 12, 8);
    }
    corr->BeforePrint = [this](bool& imprime) {
        imprime = Evento->infEvento.tpEvento == teCCe;
        QStringList item, grupo, campo, valor;
        const auto& lista = Evento->infEvento.detEvento.infCorrecao;
        for (int i = 0; imprime && i < lista.Count(); ++i) {
            const CteMdfe::TInfCorrecao& c = lista.ItemAt(i);
            item << QString::number(c.nroItemAlterado);
            grupo << c.grupoAlterado;
            campo << c.campoAlterado;
            valor << c.valorAlterado;
        }
        Memo(QStringLiteral("rlmItem"))->Lines = item;
        Memo(QStringLiteral("rlmGrupo"))->Lines = grupo;
        Memo(QStringLiteral("rlmCampo"))->Lines = campo;
        Memo(QStringLiteral("rlmValor"))->Lines = valor;
    };

    // At the page's foot: the report engine keeps a page footer there, not a summary.
    TQRBand* sistema = RLCTeEvento.AddBand(rbPageFooter, QStringLiteral("rlb_10_Sistema"));
    sistema->Height = 16;
    sistema->AlignToBottom = true;
    Lbl(sistema, QStringLiteral("rllDataHoraImpressao"), QString(), 0, 3, 300, 10, 6);
    Lbl(sistema, QStringLiteral("rllSistema"), QString(), 300, 3, kLargura - 300, 10, 6, 0, false, taRightJustify);
    sistema->BeforePrint = [this](bool&) {
        // The print date beside its caption, as the MDF-e footer has it.
        SetText(QStringLiteral("rllDataHoraImpressao"),
                QStringLiteral("DATA E HORA DA IMPRESSÃO: ") + dfeevento::DataHora(QDateTime::currentDateTime()));
        SetText(QStringLiteral("rllSistema"), DACTe->Sistema + QStringLiteral(" - ") + DACTe->Usuario);
    };
}

namespace dacteevento {

QStringList Titulo(TdfeTpEvento tipo)
{
    switch (tipo) {
    case teCancelamento:
        return {QStringLiteral("CANCELAMENTO"),
                QStringLiteral("Não possui valor fiscal, simples representação do Cancelamento indicado abaixo."),
                QStringLiteral("CONSULTE A AUTENTICIDADE DO CANCELAMENTO NO SITE DA SEFAZ AUTORIZADORA.")};
    case teEPEC:
        return {QStringLiteral("EVENTO PRÉVIO DE EMISSÃO EM CONTINGÊNCIA - EPEC"),
                QStringLiteral("Não possui valor fiscal, simples representação da EPEC indicada abaixo."),
                QStringLiteral("CONSULTE A AUTENTICIDADE DA EPEC NO SITE DA SEFAZ VIRTUAL DE CONTINGÊNCIA DO RS/SP.")};
    case tePrestDesacordo:
        return {QStringLiteral("PRESTAÇÃO DE SERVIÇO EM DESACORDO"),
                QStringLiteral("Não possui valor fiscal, simples representação do evento indicado abaixo."),
                QStringLiteral(
                    "CONSULTE A AUTENTICIDADE DA PRESTAÇÃO DE SERVIÇO EM DESACORDO NO SITE DA SEFAZ AUTORIZADORA.")};
    default:
        // The correction letter's lines, as designed.
        return {QStringLiteral("CARTA DE CORREÇÃO ELETRÔNICA"),
                QStringLiteral("Não possui valor fiscal, simples representação da CC-e indicada abaixo."),
                QString::fromUtf8(kConsulteCce)};
    }
}

QString TituloEvento(TdfeTpEvento tipo)
{
    switch (tipo) {
    case teCancelamento: return QStringLiteral("CANCELAMENTO");
    case teEPEC: return QStringLiteral("EVENTO PRÉVIO DE EMISSÃO EM CONTINGÊNCIA");
    case tePrestDesacordo: return QStringLiteral("PRESTAÇÃO DE SERVIÇO EM DESACORDO");
    default: return QStringLiteral("CARTA DE CORREÇÃO ELETRÔNICA");
    }
}

bool CondicoesComTexto(TdfeTpEvento tipo)
{
    return tipo == teCCe || tipo == teCancelamento || tipo == teEPEC || tipo == tePrestDesacordo;
}

bool CondicoesImprime(const CteMdfe::TInfEventoCTe& e)
{
    return CondicoesComTexto(e.tpEvento) || e.tpAmb == TAmbiente::Homologacao;
}

TCondicoes Condicoes(const CteMdfe::TInfEventoCTe& e)
{
    const CteMdfe::TDetEventoCTe& d = e.detEvento;
    const auto valor = [](double v) { return rvd::FormatFloatBr(v, QStringLiteral("#0.00")); };
    switch (e.tpEvento) {
    case teCCe:
        return {
            QStringLiteral("CONDIÇÕES DE USO"),
            {QStringLiteral(
                 "A Carta de Correção e disciplinada pelo Art. 58-B do CONVENIO/SINIEF 06/89: Fica permitida a "
                 "utilizacao de carta de correcao, para regularização"),
             QStringLiteral(
                 "de erro ocorrido na emissão de documentos fiscais relativos a prestação de serviço de transporte, "
                 "desde que o erro nao esteja relacionado com:"),
             QStringLiteral("I - as variaveis que determinam o valor do imposto tais como: base de calculo, alíquota, "
                            "diferença de preço, quantidade, valor da prestação;"),
             QStringLiteral(
                 "II - a correção de dados cadastrais que implique mudanca do emitente, tomador, remetente ou do "
                 "destinatário;"),
             QStringLiteral("III - a data de emissão ou de saída.")}};
    case teCancelamento:
        return {QStringLiteral("DESCRIÇÃO"),
                {QStringLiteral("Protocolo do CTe Cancelado: ") + d.nProt,
                 QStringLiteral("Motivo do Cancelamento    : ") + d.xJust,
                 QStringLiteral("Chave do CTe Cancelado    : ") + e.chCTe}};
    case teEPEC:
        return {QStringLiteral("DESCRIÇÃO"),
                {QStringLiteral("Motivo do EPEC     : ") + d.xJust,
                 QStringLiteral("Valor do ICMS      : ") + valor(d.vICMS),
                 QStringLiteral("Valor da Prestação : ") + valor(d.vTPrest),
                 QStringLiteral("Valor da Carga     : ") + valor(d.vCarga),
                 QStringLiteral("UF de inicio/fim da prestação: ") + d.UFIni + QStringLiteral(" / ") + d.UFFim}};
    case tePrestDesacordo: return {QStringLiteral("JUSTIFICATIVA"), {d.xObs}};
    default: return {QStringLiteral("CONDICÕES DE USO"), {}};
    }
}

QString PdfKeywords(const CteMdfe::TCTe& cte)
{
    return QStringLiteral("Número:") + TfrlDANFeRL::MaskedNumber(cte.ide.nCT) + QStringLiteral("; Data de emissão: ") +
           cte.ide.dhEmi.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("; Destinatário: ") + cte.dest.xNome +
           QStringLiteral("; CNPJ: ") + cte.dest.CNPJCPF;
}

bool Tomador(const CteMdfe::TCTe& cte, CteMdfe::TParte& tomador)
{
    const auto de = [&tomador](const CteMdfe::TToma4& t) {
        tomador.CNPJCPF = t.CNPJCPF;
        tomador.IE = t.IE;
        tomador.xNome = t.xNome;
        tomador.xFant = t.xFant;
        tomador.fone = t.fone;
        tomador.email = t.email;
        tomador.ender = t.enderToma;
    };
    if (cte.ide.mod == 67) {
        de(cte.tomaOS);
        return true;
    }
    if (cte.ide.mod != 57) return false;
    if (!cte.ide.toma4.xNome.isEmpty()) {
        de(cte.ide.toma4);
        return true;
    }
    switch (cte.ide.toma) {
    case CteMdfe::TToma::Remetente: tomador = cte.rem; break;
    case CteMdfe::TToma::Expedidor: tomador = cte.exped; break;
    case CteMdfe::TToma::Recebedor: tomador = cte.receb; break;
    case CteMdfe::TToma::Destinatario: tomador = cte.dest; break;
    case CteMdfe::TToma::Outros: break;
    }
    return true;
}

} // namespace dacteevento

} // namespace dfe
