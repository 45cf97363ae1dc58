// The MDF-e web-service calls.

#include "fiscal/cte_mdfe/RvdMDFeWebServices.h"

#include "fiscal/cte_mdfe/RvdMDFeBase.h"

namespace dfe {

using CteMdfe::Digitos;

namespace {

// Builds the request and reads the answer of each MDF-e service. DefinirDadosMsg writes the
// message from fields the caller has set beforehand, and TratarResposta cuts out the expected
// answer element, stores its status and data in the object and returns whether the code counts as
// success. Reception and receipt query are linked by the receipt number, which the caller carries
// from one to the other. The event call takes its flow from its template base, and the container
// at the end holds one object per service, so each keeps its last result.
QString Ambiente(const TConfiguracoes& c) { return QString::number(c.WebServices().AmbienteCodigo()); }

// Returns only the opening tag, with namespace and version; each caller must close the same
// element name itself.
QString Abre(const QString& nome, const QString& versao)
{
    return QLatin1Char('<') + nome + QStringLiteral(" xmlns=\"") + CteMdfe::kNsMdfe + QStringLiteral("\" versao=\"") +
           versao + QStringLiteral("\">");
}

} // namespace

TMDFeStatusServico::TMDFeStatusServico(TRvdMDFeBase& mdfe)
    : TTransporteWebService(mdfe, QStringLiteral("MDFe"), QStringLiteral("MDFeStatusServico"), 3.0, stMDFeStatusServico,
                            QStringLiteral("TMDFeStatusServico"))
{
}

void TMDFeStatusServico::DefinirDadosMsg()
{
    DadosMsg = Abre(QStringLiteral("consStatServMDFe"), VersaoTexto()) + QStringLiteral("<tpAmb>") +
               Ambiente(*FPConfiguracoes) + QStringLiteral("</tpAmb><xServ>STATUS</xServ></consStatServMDFe>");
}

bool TMDFeStatusServico::TratarResposta()
{
    LerStatus(ExtrairResposta({"retConsStatServMDFe"}));
    // 107 means the service is in operation. Any other code, such as 108 for a temporary stop,
    // gives false, with the reason left in cStat and xMotivo.
    return cStat == 107;
}

TMDFeRecepcao::TMDFeRecepcao(TRvdMDFeBase& mdfe)
    : TTransporteWebService(mdfe, QStringLiteral("MDFe"), QStringLiteral("MDFeRecepcao"), 3.0, stMDFeRecepcao,
                            QStringLiteral("TMDFeRecepcao"))
{
}

void TMDFeRecepcao::DefinirDadosMsg()
{
    // Documento must be set before Executar, as SendWithBatchNumber does.
    if (!Documento) RaiseError(QStringLiteral("Nenhum MDF-e para enviar"));
    // The manifest is nested inside enviMDFe, and an XML declaration is allowed only at the very
    // start of a document, so it is removed.
    DadosMsg = Abre(QStringLiteral("enviMDFe"), VersaoTexto()) + QStringLiteral("<idLote>") + QString::number(Lote) +
               QStringLiteral("</idLote>") + SemDeclaracao(Documento->XML()) + QStringLiteral("</enviMDFe>");
}

bool TMDFeRecepcao::TratarResposta()
{
    const QString ret = ExtrairResposta({"retEnviMDFe"});
    LerStatus(ret);
    // The receipt identifies the batch in the later result query; it is read whatever the status
    // is.
    Recibo = CteMdfe::CampoXml(ret, QStringLiteral("nRec"));
    // 103: batch received.
    return cStat == 103;
}

TMDFeRetRecepcao::TMDFeRetRecepcao(TRvdMDFeBase& mdfe)
    : TTransporteWebService(mdfe, QStringLiteral("MDFe"), QStringLiteral("MDFeRetRecepcao"), 3.0, stMDFeRetRecepcao,
                            QStringLiteral("TMDFeRetRecepcao"))
{
}

void TMDFeRetRecepcao::DefinirDadosMsg()
{
    DadosMsg = Abre(QStringLiteral("consReciMDFe"), VersaoTexto()) + QStringLiteral("<tpAmb>") +
               Ambiente(*FPConfiguracoes) + QStringLiteral("</tpAmb><nRec>") + Recibo.trimmed() +
               QStringLiteral("</nRec></consReciMDFe>");
}

// The answer has two levels of status: that of the batch and, inside protMDFe, that of the
// manifest. The second replaces the first when present. With batch code 104 (processed) and
// protocol code 100, cStat ends as 100; if the manifest was rejected, cStat and xMotivo give that
// rejection and not the 104.
bool TMDFeRetRecepcao::TratarResposta()
{
    const QString ret = ExtrairResposta({"retConsReciMDFe"});
    LerStatus(ret);
    // Reset before reading, so a failed query does not leave the protocol of an earlier one.
    protMDFe = CteMdfe::TProtocolo();
    Protocolo.clear();
    // Without a protocol the batch status stays in cStat, for example 105 while the batch is still
    // being processed.
    if (!CteMdfe::LerProtocolo(CteMdfe::GrupoXml(ret, QStringLiteral("protMDFe")), protMDFe)) return false;
    cStat = protMDFe.cStat;
    xMotivo = protMDFe.xMotivo;
    Msg = xMotivo;
    // A rejected manifest leaves here with Protocolo empty and its model untouched; protMDFe still
    // holds the details.
    if (!TRvdMDFeBase::CstatConfirmada(cStat)) return false;
    Protocolo = protMDFe.nProt;
    // Documento is optional, so a receipt can also be queried with no manifest loaded.
    if (Documento) Documento->MDFe().protMDFe = protMDFe;
    return true;
}

TMDFeConsulta::TMDFeConsulta(TRvdMDFeBase& mdfe)
    : TTransporteWebService(mdfe, QStringLiteral("MDFe"), QStringLiteral("MDFeConsulta"), 3.0, stMDFeConsulta,
                            QStringLiteral("TMDFeConsulta"))
{
}

void TMDFeConsulta::DefinirDadosMsg()
{
    // Digitos reduces the key to its digits, so a key typed with separators is accepted.
    DadosMsg = Abre(QStringLiteral("consSitMDFe"), VersaoTexto()) + QStringLiteral("<tpAmb>") +
               Ambiente(*FPConfiguracoes) + QStringLiteral("</tpAmb><xServ>CONSULTAR</xServ><chMDFe>") +
               Digitos(Chave) + QStringLiteral("</chMDFe></consSitMDFe>");
}

bool TMDFeConsulta::TratarResposta()
{
    LerConsulta("retConsSitMDFe", QStringLiteral("protMDFe"), protMDFe, Protocolo);
    // 100 is authorised, 101 cancelled and 132 closed. All three are valid answers to a query, so
    // true does not mean that the manifest is still in force; look at cStat for that.
    return cStat == 100 || cStat == 101 || cStat == 132;
}

TMDFeEnvEvento::TMDFeEnvEvento(TRvdMDFeBase& mdfe)
    : TTransporteEnvEvento(mdfe, QStringLiteral("MDFe"), 3.0, stMDFeEvento, QStringLiteral("TMDFeEnvEvento"))
{
}

TMDFeConsNaoEnc::TMDFeConsNaoEnc(TRvdMDFeBase& mdfe)
    : TTransporteWebService(mdfe, QStringLiteral("MDFe"), QStringLiteral("MDFeConsNaoEnc"), 3.0, stMDFeNaoEncerrados,
                            QStringLiteral("TMDFeConsNaoEnc"))
{
}

void TMDFeConsNaoEnc::DefinirDadosMsg()
{
    const QString doc = Digitos(CNPJCPF);
    // The length after removing punctuation decides: 000.000.000-00 leaves 11 digits and goes out
    // as CPF, any other length as CNPJ.
    const QString tag = doc.size() == 11 ? QStringLiteral("CPF") : QStringLiteral("CNPJ");
    DadosMsg = Abre(QStringLiteral("consMDFeNaoEnc"), VersaoTexto()) + QStringLiteral("<tpAmb>") +
               Ambiente(*FPConfiguracoes) + QStringLiteral("</tpAmb><xServ>CONSULTAR NÃO ENCERRADOS</xServ><") + tag +
               QLatin1Char('>') + doc + QStringLiteral("</") + tag + QStringLiteral("></consMDFeNaoEnc>");
}

bool TMDFeConsNaoEnc::TratarResposta()
{
    // Emptied before the answer is examined, so the list never mixes two queries.
    InfMDFe.clear();
    const QString ret = ExtrairResposta({"retConsMDFeNaoEnc"});
    LerStatus(ret);
    // GrupoXml counts occurrences from 1 and gives an empty text past the last one. With two
    // manifests, k = 1 and 2 add entries and k = 3 ends the loop.
    for (int k = 1;; ++k) {
        const QString inf = CteMdfe::GrupoXml(ret, QStringLiteral("infMDFe"), k);
        if (inf.isEmpty()) break;
        InfMDFe.push_back(
            {CteMdfe::CampoXml(inf, QStringLiteral("chMDFe")), CteMdfe::CampoXml(inf, QStringLiteral("nProt"))});
    }
    // 111: manifests found; 112: none.
    return cStat == 111 || cStat == 112;
}

} // namespace dfe

namespace RvdMDFeWebServices {

// The calls keep a reference to the component, which must therefore outlive this container.
TWebServices::TWebServices(dfe::TRvdMDFeBase& mdfe)
    : FStatus(mdfe), FRecepcao(mdfe), FRet(mdfe), FConsulta(mdfe), FEvento(mdfe), FNaoEnc(mdfe)
{
}

// True also covers the case of no open manifests (112), so the caller has to look at
// ConsNaoEnc().InfMDFe to tell whether there are any.
bool TWebServices::QueryNotClosed(const QString& CNPJCPF)
{
    FNaoEnc.CNPJCPF = CNPJCPF;
    const bool ok = FNaoEnc.Executar();
    // The downcast holds because the constructor takes a TRvdMDFeBase and passes it on as the
    // owner.
    if (!ok)
        static_cast<dfe::TRvdMDFeBase*>(FNaoEnc.Owner())
            ->GerarException(QString::number(FNaoEnc.cStat) + QStringLiteral(" - ") + FNaoEnc.xMotivo);
    return ok;
}

} // namespace RvdMDFeWebServices
