/*
 * Reads the answer to a batch situation query into InfSit. LerXml prepares the text and runs one
 * reader inside LerProtegido; its result is passed on. The ABRASF, Infisc and SP readers translate
 * what they find to a common situation code, while CONAM, Equiplano and EL store the provider's
 * own. Messages are appended through Nova, and Ultima reaches the newest one to complete it.
 */
#include "fiscal/nfse/webservices/nfsConsSitLoteResposta.h"

#include "platform/rtl/SysUtils.h"

namespace nfse {

using resposta::S;

bool TretSitLote::LerXml()
{
    TLeituraResposta r(Leitor);
    if (!r.Preparar(Provedor)) {
        r.Anexar(Nova(), QString(), kDoctypeNaoAceito);
        return false;
    }
    using enum TnfseProvedor;
    return LerProtegido([&] {
        switch (Provedor) {
        case proInfisc:
        case proInfiscv11: return ReadInfisc(r);
        case proSP:
        case proNotaBlu: return ReadSP(r);
        case proCONAM: return ReadCONAM(r);
        case proEquiplano: return ReadEquiplano(r);
        case proEL: return ReadEL(r);
        // These providers get false without any field being read.
        case proIssDSF:
        case proNFSeBrasil:
        case proAssessorPublico: return false;
        default: return ReadAbrasf(r);
        }
    });
}

bool TretSitLote::ReadAbrasf(TLeituraResposta& r)
{
    // Element names compare with case, so the lower-case answer of one provider has its own entry.
    if (r.PrimeiroGrupo(1, {"ConsultarSituacaoLoteRpsResposta", "Consultarsituacaoloterpsresposta",
                            "ConsultarLoteRpsResposta", "ConsultarSituacaoLoteRpsResult"})) {
        InfSit.NumeroLote = r.Campo(S("NumeroLote"));
        InfSit.Situacao = r.Campo(S("Situacao"));
        if (r.Grupo(2, S("ListaMensagemRetorno"))) {
            // The last message with a code decides: "E92" (batch still waiting) or an error.
            for (int k = 1; r.Grupo(3, S("MensagemRetorno"), k); ++k) {
                // Each message is appended first and its code then judged, so a blank code is
                // still reported but leaves Situacao alone. With "E92" followed by "E10" the
                // result is "Erro"; in the reverse order it is "2".
                const QString codigo = rtl::Trim(r.AnexarAbrasf(Nova()).Codigo);
                if (codigo == S("E92")) InfSit.Situacao = S("2");
                else if (!codigo.isEmpty()) InfSit.Situacao = S("Erro");
            }
        }
    }
    // Outside the answer branch, as a fault can come without an answer element; it overrides the
    // situation found above.
    for (int k = 1; r.Grupo(1, S("Fault"), k); ++k) {
        r.Anexar(Nova(), r.Campo(S("faultcode")), r.Campo(S("faultstring")));
        InfSit.Situacao = S("Erro");
    }
    return true;
}

bool TretSitLote::ReadInfisc(TLeituraResposta& r)
{
    InfSit.NumeroLote = r.Campo(S("cLote"));
    // The code is kept as it came, because Situacao is rewritten below and the messages carry the
    // original in SitLote.
    const QString sit = r.Campo(S("sit"));
    InfSit.Situacao = sit;
    if (InfSit.Situacao == S("217")) InfSit.Situacao = S("1");
    if (InfSit.Situacao == S("100")) {
        InfSit.Situacao = S("4");
        for (int k = 1; r.Grupo(1, S("NFSe"), k); ++k) {
            const QString chave = r.Campo(S("chvAcessoNFSe"));
            const QString sitNota = r.Campo(S("sit"));
            // A note's own code replaces that of the batch, the last note with one deciding. With
            // batch "100" and a last note "200", Situacao becomes "200" here and "3" in the test
            // after the loop, which is why that test comes last.
            if (!sitNota.isEmpty()) InfSit.Situacao = sitNota == S("100") ? S("4") : sitNota;
            // The reasons of the answer's first group, given to every NFS-e.
            if (!r.Grupo(1, S("motivos"))) continue;
            for (int j = 1; r.Grupo(2, S("mot"), j); ++j) {
                const QString motivo = r.Campo(S("mot"));
                r.Anexar(Nova(), CodigoDoMotivo(motivo), motivo);
                // Ultima has to follow Anexar directly: it takes the item at Count() - 1, which on
                // an empty list would be -1.
                Ultima().ChaveAcesso = chave;
                Ultima().SitLote = sit;
            }
        }
    }
    if (InfSit.Situacao == S("200")) {
        InfSit.Situacao = S("3");
        const QString motivo = r.Campo(S("mot"));
        if (!motivo.isEmpty()) {
            r.Anexar(Nova(), CodigoDoMotivo(motivo), motivo);
            Ultima().SitLote = sit;
        }
    }
    return true;
}

bool TretSitLote::ReadSP(TLeituraResposta& r)
{
    if (!r.Grupo(1, S("RetornoInformacoesLote"))) return false;
    if (r.Grupo(2, S("Cabecalho"))) {
        InfSit.Sucesso = r.Campo(S("Sucesso"));
        // Without regard to case, as SP writes its flags; no flag is no situation.
        const QString sucesso = rtl::LowerCase(InfSit.Sucesso);
        if (sucesso == S("false")) InfSit.Situacao = S("2");
        else if (sucesso == S("true")) InfSit.Situacao = S("4");
        if (r.Grupo(3, S("InformacoesLote"))) r.LerInformacoesLoteSP(InfSit.InformacoesLote, S("QtdeNotasProcessadas"));
    }
    r.LerAlertasErrosSP(Nova());
    return true;
}

bool TretSitLote::ReadCONAM(TLeituraResposta& r)
{
    if (!r.PrimeiroGrupo(1, {"Sdt_consultaprotocoloout", "Sdt_consultanotasprotocoloout"})) return true;
    InfSit.Situacao = r.Campo(S("PrtXSts"));
    InfSit.Sucesso = r.Campo(S("Id"));
    if (InfSit.Sucesso == S("Arquivo Aceito")) InfSit.NumeroLote = r.Campo(S("Protocolo"));
    // With situation "5" the messages are not read.
    if (InfSit.Situacao != S("5") && r.Grupo(2, S("Messages"))) {
        for (int k = 1; r.Grupo(3, S("Message"), k); ++k) r.Anexar(Nova(), r.Campo(S("Id")), r.Campo(S("Description")));
    }
    return true;
}

bool TretSitLote::ReadEquiplano(TLeituraResposta& r)
{
    InfSit.NumeroLote = r.Campo(S("nrLoteRps"));
    // The provider's code is stored unmapped.
    InfSit.Situacao = r.Campo(S("stLote"));
    r.LerMensagensEquiplano(Nova());
    return true;
}

bool TretSitLote::ReadEL(TLeituraResposta& r)
{
    InfSit.NumeroLote = r.Campo(S("numeroLote"));
    InfSit.Situacao = r.Campo(S("situacaoLoteRps"));
    r.LerMensagensEL(Nova());
    return true;
}

} // namespace nfse
