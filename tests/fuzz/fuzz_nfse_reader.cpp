// The NFS-e reader: any text is read, refused with a message or found to be no document, never
// more; a text with a DOCTYPE is always refused, and the next document reads as before.
#include "FuzzSupport.h"
#include "FuzzTargets.h"
#include "fiscal/nfse/NFSeException.h"
#include "fiscal/nfse/readers/nfsNFSeR.h"
#include "platform/rtl/Classes.h"

#include <QDir>

namespace fuzz {

namespace nfse_reader_fuzz {

using nfse::TnfseProvedor;

// The providers whose rules the ABRASF readers of both sides switch on, and none.
constexpr TnfseProvedor kProvedores[] = {
    TnfseProvedor::proNenhum,   TnfseProvedor::proABRASFv1,
    TnfseProvedor::proABRASFv2, TnfseProvedor::proSimplISS,
    TnfseProvedor::ProTecnos,   TnfseProvedor::proFiorilli,
    TnfseProvedor::proDigifred, TnfseProvedor::proAbaco,
    TnfseProvedor::proRJ,       TnfseProvedor::proABase,
    TnfseProvedor::proGINFES,   TnfseProvedor::proInfisc,
    TnfseProvedor::proBetha,    TnfseProvedor::proSystemPro,
    TnfseProvedor::proSigCorp,  TnfseProvedor::proNFSeBrasil,
    TnfseProvedor::proMegaSoft, TnfseProvedor::proISSNET,
    TnfseProvedor::proGoiania,  TnfseProvedor::proActconv202,
    TnfseProvedor::proVitoria,  TnfseProvedor::proIssDSF,
    TnfseProvedor::proCTA,      TnfseProvedor::proSP,
    TnfseProvedor::proNotaBlu,  TnfseProvedor::proSigIss,
    TnfseProvedor::proElotech,  TnfseProvedor::proInfiscv11,
    TnfseProvedor::proEL,       TnfseProvedor::proEquiplano,
    TnfseProvedor::proIPM,      TnfseProvedor::proAgili,
    TnfseProvedor::proAgiliv2,  TnfseProvedor::proGoverna,
    TnfseProvedor::proCONAM,    TnfseProvedor::proSMARAPD,
    TnfseProvedor::proGiap,     TnfseProvedor::proAssessorPublico,
};

// The modulo keeps any byte inside the table: with 38 entries, byte 38 wraps to proNenhum and 39
// to proABRASFv1. Adding or reordering entries changes which provider a saved input selects.
TnfseProvedor Provedor(uint8_t b) { return kProvedores[b % (sizeof kProvedores / sizeof kProvedores[0])]; }

QString PastaCidades()
{
    // The static initialiser runs once, so the folder and its ini file are written on the first
    // call and reused for later inputs.
    static const QString pasta = [] {
        const QString p = ScratchFolder() + QStringLiteral("/nfse");
        QDir().mkpath(p);
        // The middle section has no Provedor key, so a city that is listed without a provider can
        // be reached too.
        rtl::WriteFileBytes(
            p + QStringLiteral("/Cidades.ini"),
            "[3550308]\r\nProvedor=abrasfv2\r\n[4106902]\r\nNome=Curitiba\r\n[3304557]\r\nProvedor=Ginfes\r\n");
        return p;
    }();
    return pasta;
}

// Looks only at the start, where the text must be a real declaration; further in, the same
// characters could sit inside a comment or CDATA. Other spellings, such as a space after the XML
// declaration, return false and are simply not checked.
bool TemDoctypeNoInicio(const QString& xml)
{
    return xml.startsWith(QLatin1String("<!DOCTYPE")) ||
           xml.startsWith(QLatin1String("<?xml version=\"1.0\"?><!DOCTYPE"));
}

} // namespace nfse_reader_fuzz

using namespace nfse_reader_fuzz;

// Input: the provider byte, the configured provider byte, then the text.
int NfseReader(const uint8_t* data, size_t size)
{
    if (size < 2) return 0;
    const QString xml = QString::fromUtf8(Bytes(data + 2, size - 2));
    {
        // The note is declared before the reader that holds its address, so it outlives it. The
        // block ends both before the fixed documents are read.
        nfse::TNFSe n;
        nfse::TNFSeR r(&n);
        r.Leitor.Arquivo = xml;
        r.Provedor = Provedor(data[0]);
        r.ProvedorConf = Provedor(data[1]);
        r.PathIniCidades = PastaCidades();
        bool recusado = false;
        try {
            // The return value is ignored because finding no document is a valid outcome. Only
            // ERvdNFSeException counts as a refusal; any other exception escapes and ends the run.
            r.ReadDocument();
        } catch (const nfse::ERvdNFSeException& e) {
            FuzzCheck(!e.Message().isEmpty(), "a refusal says why");
            recusado = e.Message() == QStringLiteral("DOCTYPE não é aceito");
        }
        if (TemDoctypeNoInicio(xml)) FuzzCheck(recusado, "a DOCTYPE is refused");
    }
    // Fixed documents follow every input, with new objects, so a failure here points to state left
    // outside the reader by the text before.
    nfse::TNFSe n;
    nfse::TNFSeR r(&n);
    r.Leitor.Arquivo =
        QStringLiteral("<Rps><InfRps><IdentificacaoRps><Numero>1</Numero></IdentificacaoRps></InfRps></Rps>");
    r.Provedor = TnfseProvedor::proABRASFv1;
    FuzzCheck(r.ReadDocument() && n.IdentificacaoRps.Numero == QStringLiteral("1"), "the next document reads");
    // The second document is an issued note instead of an RPS: its number must land in Numero, not
    // in IdentificacaoRps.Numero, and it is read under another provider.
    nfse::TNFSe nota;
    nfse::TNFSeR leitor(&nota);
    leitor.Leitor.Arquivo =
        QStringLiteral("<CompNfse><Nfse><InfNfse><Numero>7</Numero><DataEmissao>2024-01-01T10:00:00</DataEmissao>"
                       "</InfNfse></Nfse></CompNfse>");
    leitor.Provedor = TnfseProvedor::proABRASFv2;
    FuzzCheck(leitor.ReadDocument() && nota.Numero == QStringLiteral("7"), "the next note reads");
    return 0;
}

} // namespace fuzz
