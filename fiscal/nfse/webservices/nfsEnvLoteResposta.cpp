/*
 * Reads the answer to the sending of a batch into InfRec: batch number, protocol, date of receipt,
 * note keys and messages. LerXml prepares the text, runs the provider's reader inside LerProtegido
 * and then adds SOAP faults for every provider. The readers share the current group of Leitor, so
 * a field is read from wherever the last Grupo call led. New keys come from NovaChave and messages
 * go through Nova. What the result means depends on the reader: some return true even when their
 * answer element is absent, others return false for a refusal.
 */
#include "fiscal/nfse/webservices/nfsEnvLoteResposta.h"

#include "platform/rtl/SysUtils.h"

namespace nfse {

using resposta::S;

bool TretEnvLote::LerXml()
{
    TLeituraResposta r(Leitor);
    if (!r.Preparar(Provedor)) {
        r.Anexar(Nova(), QString(), kDoctypeNaoAceito);
        return false;
    }
    using enum TnfseProvedor;
    const bool result = LerProtegido([&] {
        switch (Provedor) {
        case proSP:
        case proNotaBlu: return ReadSP(r);
        case proIssDSF: return ReadIssDSF(r);
        case proCTA: return ReadCTA(r);
        case proEquiplano: return ReadEquiplano(r);
        case proFriburgo: return ReadFriburgo(r);
        case proInfisc:
        case proInfiscv11: return ReadInfisc(r);
        case proEL: return ReadEL(r);
        case proNFSeBrasil: return ReadNFSeBrasil(r);
        case proGoverna: return ReadGoverna(r);
        case proCONAM: return ReadCONAM(r);
        case proSMARAPD: return ReadSMARAPD(r);
        case proIPM: return ReadIPM(r);
        case proGiap: return ReadGiap(r);
        case proAssessorPublico: return ReadAssessorPublico(r);
        default: return ReadAbrasf(r);
        }
    });
    // Runs after the reader whatever it returned, so a fault is reported even when no answer was
    // recognised; the result stays the reader's.
    LerFaults(r);
    return result;
}

void TretEnvLote::LerFaults(TLeituraResposta& r)
{
    // SOAP 1.1 names first, then those of SOAP 1.2, whose code and reason hold their texts in a
    // "Value" and a "Text" of their own.
    auto soap12 = [&r](const char* grupo, const char* texto) {
        // A "<" in the raw content means child elements, so the text is taken from the inner
        // element; otherwise the group's own text is used. Without this test a plain Code or
        // Reason would give nothing.
        const bool elementos = r.Leitor.rCampo(dfe::tcEsp, S(grupo)).toString().contains(QLatin1Char('<'));
        return elementos ? r.Campo(S(texto)) : r.Campo(S(grupo));
    };
    for (int k = 1; r.Grupo(1, S("Fault"), k); ++k) {
        QString codigo = r.Campo(S("faultcode"));
        if (codigo.isEmpty()) codigo = soap12("Code", "Value");
        QString mensagem = r.Campo(S("faultstring"));
        if (mensagem.isEmpty()) mensagem = soap12("Reason", "Text");
        // The fault's detail goes into the place other readers use for the correction text.
        r.Anexar(Nova(), codigo, mensagem, r.Campo(S("Detail")));
    }
}

bool TretEnvLote::ReadAbrasf(TLeituraResposta& r)
{
    InfRec.NumeroLote = r.Campo(S("NumeroLote"));
    InfRec.Protocolo = r.Campo(S("Protocolo"));
    // Ten characters are a date alone: "2020-01-31" goes to Data, while "2020-01-31T10:00:00",
    // with 19, goes to DataHora.
    if (r.Campo(S("DataRecebimento")).length() > 10) InfRec.DataRecebimento = r.DataHora(S("DataRecebimento"));
    else InfRec.DataRecebimento = r.Data(S("DataRecebimento"));

    // Inside the list when there is one, else anywhere in the answer.
    const int nivel = r.PrimeiroGrupo(1, {"ListaMensagemRetorno", "ListaMensagemRetornoLote"}) ? 2 : 1;
    for (int k = 1; r.Grupo(nivel, S("MensagemRetorno"), k); ++k) r.AnexarAbrasf(Nova());
    // For this provider one more message is taken straight from each list group, besides those of
    // the loop above.
    if (Provedor == TnfseProvedor::proISSDigital) {
        for (int k = 1; r.Grupo(1, S("ListaMensagemRetorno"), k); ++k) r.AnexarAbrasf(Nova());
    }
    for (int k = 1; r.Grupo(nivel, S("ErroWebServiceResposta"), k); ++k)
        r.Anexar(Nova(), r.Campo(S("CodigoErro")), r.Campo(S("MensagemErro")));
    return true;
}

bool TretEnvLote::ReadSP(TLeituraResposta& r)
{
    if (!r.Grupo(1, S("RetornoEnvioLoteRPS"))) return true;
    if (r.Grupo(2, S("Cabecalho"))) {
        InfRec.Sucesso = r.Campo(S("Sucesso"));
        if (r.Grupo(3, S("InformacoesLote"))) {
            // The batch number serves as the protocol too, but "0" counts as no protocol and is
            // cleared, while NumeroLote keeps the "0".
            InfRec.Protocolo = r.Campo(S("NumeroLote"));
            if (InfRec.Protocolo == S("0")) InfRec.Protocolo.clear();
            InfRec.NumeroLote = r.Campo(S("NumeroLote"));
            InfRec.DataRecebimento = r.DataHora(S("DataEnvioLote"));
            // The count element is spelled "Qtd" here, unlike the "Qtde" passed by the
            // cancellation and situation readers.
            r.LerInformacoesLoteSP(InfRec.InformacoesLote, S("QtdNotasProcessadas"));
        }
    }
    for (int k = 1; r.Grupo(2, S("ChaveNFeRPS"), k); ++k) {
        TChaveNFeRPS& chave = NovaChave();
        if (r.Grupo(3, S("ChaveNFe"))) {
            chave.InscricaoPrestador = r.Campo(S("InscricaoPrestador"));
            chave.Numero = r.Campo(S("NumeroNFe"));
            chave.CodigoVerificacao = r.Campo(S("CodigoVerificacao"));
        }
        // Read after ChaveNFe, so when both parts are present the InscricaoPrestador of the RPS
        // part is the one that stays.
        if (r.Grupo(3, S("ChaveRPS"))) {
            chave.InscricaoPrestador = r.Campo(S("InscricaoPrestador"));
            chave.SerieRPS = r.Campo(S("SerieRPS"));
            chave.NumeroRPS = r.Campo(S("NumeroRPS"));
        }
    }
    r.LerAlertasErrosSP(Nova());
    return true;
}

// Shared by ReadIssDSF and ReadCTA, which have to select the answer element at level 1 first.
// Unless Sucesso is exactly "true", number, protocol and date stay unset.
void TretEnvLote::LerCabecalhoIssDSF(TLeituraResposta& r)
{
    if (!r.Grupo(2, S("Cabecalho"))) return;
    InfRec.Sucesso = r.Campo(S("Sucesso"));
    if (InfRec.Sucesso != S("true")) return;
    InfRec.NumeroLote = r.Campo(S("NumeroLote"));
    InfRec.Protocolo = r.Campo(S("NumeroLote"));
    InfRec.DataRecebimento = r.DataHora(S("DataEnvioLote"));
}

bool TretEnvLote::ReadIssDSF(TLeituraResposta& r)
{
    if (r.Grupo(1, S("RetornoEnvioLoteRPS"))) {
        LerCabecalhoIssDSF(r);
        const TNovaMensagem nova = Nova();
        const std::pair<const char*, const char*> listas[] = {{"Alertas", "Alerta"}, {"Erros", "Erro"}};
        for (const auto& [lista, item] : listas) {
            r.Grupo(1, S(lista));
            // The callback gets a reader of its own for each element, so fields are read through e
            // and not r; nova still points to the one message list of this object.
            TLeituraResposta::ParaCadaElemento(Leitor.Grupo, S(item), [&](TLeituraResposta& e) {
                e.Anexar(nova, e.Campo(S("Codigo")), e.Campo(S("Descricao")));
            });
        }
        return true;
    }
    // A server failure comes back as text inside the method's answer.
    r.Grupo(1, S("enviarResponse"));
    // The whole group becomes the message text, without a code.
    if (r.Grupo(2, S("enviarReturn"))) r.Anexar(Nova(), QString(), Leitor.Grupo);
    return true;
}

bool TretEnvLote::ReadCTA(TLeituraResposta& r)
{
    // Prefixes are removed before the first search, so that the names below match without them.
    // Grupo is a text of its own and has to be set again, or it would keep the old content. The
    // caller's Leitor.Arquivo is changed as well.
    Leitor.Arquivo = RemoveNamespacePrefixes(Leitor.Arquivo, Provedor);
    Leitor.Grupo = Leitor.Arquivo;
    if (!r.PrimeiroGrupo(1, {"RetornoEnvioLoteRPS", "ReqEnvioLoteRPS"})) return true;
    LerCabecalhoIssDSF(r);
    for (int k = 1; r.Grupo(2, S("ChaveNFSeRPS"), k); ++k) {
        // The fields lie directly in ChaveNFSeRPS, with no inner groups as in ReadSP.
        TChaveNFeRPS& chave = NovaChave();
        chave.Numero = r.Campo(S("NumeroNFe"));
        chave.CodigoVerificacao = r.Campo(S("CodigoVerificacao"));
        chave.NumeroRPS = r.Campo(S("NumeroRPS"));
    }
    const TNovaMensagem nova = Nova();
    r.Grupo(1, S("Alertas"));
    TLeituraResposta::ParaCadaElemento(Leitor.Grupo, S("Alerta"), [&](TLeituraResposta& e) {
        e.Anexar(nova, e.Campo(S("Codigo")), e.Campo(S("Descricao")));
    });
    r.Grupo(1, S("Erros"));
    TLeituraResposta::ParaCadaElemento(Leitor.Grupo, S("Erro"), [&](TLeituraResposta& e) {
        QString mensagem = e.Campo(S("Descricao"));
        // An error without a description gives its own text instead.
        if (mensagem.isEmpty()) mensagem = e.Campo(S("Erro"));
        e.Anexar(nova, e.Campo(S("Codigo")), mensagem);
    });
    return true;
}

bool TretEnvLote::ReadEquiplano(TLeituraResposta& r)
{
    InfRec.NumeroLote = r.Campo(S("nrLote"));
    InfRec.DataRecebimento = r.DataHora(S("dtRecebimento"));
    InfRec.Protocolo = r.Campo(S("nrProtocolo"));
    r.LerMensagensEquiplano(Nova());
    return true;
}

bool TretEnvLote::ReadFriburgo(TLeituraResposta& r)
{
    InfRec.Protocolo = r.Campo(S("Protocolo"));
    InfRec.NumeroLote = r.Campo(S("NumeroLote"));
    InfRec.DataRecebimento = r.DataHora(S("DataRecebimento"));
    for (int k = 1; r.Grupo(1, S("Erro"), k); ++k)
        r.Anexar(Nova(), r.Campo(S("ErroID")), r.Campo(S("ErroMensagem")), r.Campo(S("ErroSolucao")));
    // One error is enough to withdraw the protocol, so this has to follow the loop; batch number
    // and date are kept.
    if (InfRec.MsgRetorno.Count() > 0) InfRec.Protocolo.clear();
    return true;
}

bool TretEnvLote::ReadInfisc(TLeituraResposta& r)
{
    if (!r.Grupo(1, S("confirmaLote"))) return true;
    InfRec.Sucesso = r.Campo(S("sit"));
    // Only "100" fills the receipt, with the batch number doubling as protocol. "200" adds the
    // reason, and any other code leaves just Sucesso.
    if (InfRec.Sucesso == S("100")) {
        InfRec.NumeroLote = r.Campo(S("cLote"));
        InfRec.Protocolo = r.Campo(S("cLote"));
        InfRec.DataRecebimento = r.DataHora(S("dhRecbto"));
    } else if (InfRec.Sucesso == S("200")) r.AnexarMotivoInfisc(Nova());
    return true;
}

bool TretEnvLote::ReadEL(TLeituraResposta& r)
{
    InfRec.NumeroLote = r.Campo(S("numeroLote"));
    InfRec.DataRecebimento = r.DataHora(S("dataRecebimento"));
    InfRec.Protocolo = r.Campo(S("numeroProtocolo"));
    r.LerMensagensEL(Nova());
    return true;
}

bool TretEnvLote::ReadNFSeBrasil(TLeituraResposta& r)
{
    if (!r.Grupo(1, S("RespostaLoteRps"))) return true;
    InfRec.Sucesso = r.Campo(S("Sucesso"));
    // Any text in Sucesso is enough here, not just a positive one.
    if (!InfRec.Sucesso.isEmpty()) InfRec.NumeroLote = r.Campo(S("NumeroLote"));
    InfRec.Protocolo = r.Campo(S("Protocolo"));
    // The provider puts this sentence where the protocol would be; it is compared without case and
    // cleared so that it is not taken for a protocol.
    if (rtl::UpperCase(InfRec.Protocolo) == S("NAO FOI GERADO NUMERO DE PROTOCOLO PARA ESSA TRANSACAO."))
        InfRec.Protocolo.clear();
    const TNovaMensagem nova = Nova();
    const std::pair<const char*, const char*> listas[] = {{"erros", "erro"}, {"confirmacoes", "confirmacao"}};
    for (const auto& [lista, item] : listas) {
        r.Grupo(1, S(lista));
        const QString tag = S(item);
        // Confirmations become messages just like errors. The item name is also the field name, as
        // the text sits directly in the element, and a carriage return closes each text.
        TLeituraResposta::ParaCadaElemento(
            Leitor.Grupo, tag, [&](TLeituraResposta& e) { e.Anexar(nova, QString(), e.Campo(tag) + QChar(13)); });
    }
    return true;
}

bool TretEnvLote::ReadGoverna(TLeituraResposta& r)
{
    if (!r.Grupo(1, S("RetornoLoteRps"))) return true;
    for (int k = 1; r.Grupo(1, S("RetornoLoteRps"), k); ++k) {
        for (int j = 1; r.Grupo(2, S("DesOco"), j); ++j) {
            const QString t = r.Campo(S("DesOco"));
            // Success texts are dropped, so only the remaining ones become messages.
            if (!t.contains(S("OK!")) && !t.contains(S("importado com sucesso"))) r.Anexar(Nova(), QString(), t);
        }
        for (int j = 1; r.Grupo(2, S("InfRetRps"), j); ++j) {
            // Only an RPS flagged "V" gives a key. Protocolo is then a fixed "0", as none is read
            // from the answer, and the date comes from the clock.
            if (r.Campo(S("FlgRet")) != S("V")) continue;
            InfRec.DataRecebimento = Relogio();
            InfRec.Protocolo = S("0");
            InfRec.Sucesso = r.Campo(S("FlgRet"));
            TChaveNFeRPS& chave = NovaChave();
            chave.Numero = r.Campo(S("NumNot"));
            chave.CodigoVerificacao = r.Campo(S("CodVer"));
            chave.NumeroRPS = r.Campo(S("NumRPS"));
        }
    }
    return true;
}

bool TretEnvLote::ReadCONAM(TLeituraResposta& r)
{
    if (!r.Grupo(1, S("Sdt_processarpsout"))) return true;
    InfRec.Sucesso = r.Campo(S("Id"));
    if (InfRec.Sucesso == S("Arquivo Aceito")) {
        InfRec.NumeroLote = r.Campo(S("Protocolo"));
        InfRec.Protocolo = r.Campo(S("Protocolo"));
    }
    // Messages are read for accepted files too, so their presence alone is no refusal.
    if (r.Grupo(2, S("Messages"))) {
        for (int k = 1; r.Grupo(3, S("Message"), k); ++k) r.Anexar(Nova(), r.Campo(S("Id")), r.Campo(S("Description")));
    }
    return true;
}

bool TretEnvLote::ReadSMARAPD(TLeituraResposta& r)
{
    // "Erro" "false", or none, is the accepted receipt; any other value makes the answer the message.
    QString erro;
    if (r.Grupo(1, S("recibo"))) {
        erro = r.Campo(S("Erro"));
        if (erro.isEmpty() || erro == S("false")) {
            InfRec.Protocolo = r.Campo(S("codrecibo"));
            InfRec.DataRecebimento = r.DataVcto(S("datahora"));
            return true;
        }
    }
    // Without a receipt, the word "Erro" anywhere in the answer, in this case, makes the whole
    // text the message; an answer without it adds nothing. A receipt with "Erro" set to "true"
    // comes here through the first test.
    if (!erro.isEmpty() || Leitor.Arquivo.contains(S("Erro"))) r.Anexar(Nova(), QString(), Leitor.Arquivo);
    return true;
}

bool TretEnvLote::ReadIPM(TLeituraResposta& r)
{
    if (!r.Grupo(1, S("retorno")) || !r.Grupo(2, S("mensagem"))) return false;
    // The first five characters are the code: "00001 - Sucesso" passes. For any other code each
    // "codigo" element gives a message with those five characters as code and the full text as
    // message.
    if (rtl::Copy(r.Campo(S("codigo")), 1, 5) != S("00001")) {
        for (int k = 1; r.Grupo(3, S("codigo"), k); ++k) {
            const QString codigo = r.Campo(S("codigo"));
            r.Anexar(Nova(), rtl::Copy(codigo, 1, 5), codigo);
        }
        return false;
    }
    // The current group is still "mensagem", so the step back to "retorno" is needed before the
    // note's fields are read.
    if (!r.Grupo(1, S("retorno"))) return false;
    InfRec.NumeroLote = r.Campo(S("numero_nfse"));
    InfRec.Protocolo = r.Campo(S("cod_verificador_autenticidade"));
    // The dates as the Brazilian settings write them; what does not read counts as 0.
    TDateTime data = 0, hora = 0;
    if (!rtl::TryStrToDate(r.Campo(S("data_nfse")), data)) data = 0;
    // A time alone is a fraction of a day: "12:00:00" is 0.5 and is kept. A value of 1 or more
    // holds a date as well, and adding it to data would count days twice, so it is dropped.
    if (!rtl::TryStrToDateTime(r.Campo(S("hora_nfse")), hora) || hora >= 1) hora = 0;
    InfRec.DataRecebimento = data + hora;
    TChaveNFeRPS& chave = NovaChave();
    chave.Numero = r.Campo(S("numero_nfse"));
    chave.CodigoVerificacao = r.Campo(S("cod_verificador_autenticidade"));
    chave.SerieRPS = r.Campo(S("serie_nfse"));
    // The RPS number is filled from the same element as the note number.
    chave.NumeroRPS = r.Campo(S("numero_nfse"));
    chave.Link = r.Campo(S("link_nfse"));
    return true;
}

bool TretEnvLote::ReadGiap(TLeituraResposta& r)
{
    if (!r.Grupo(1, S("nfeResposta"))) return false;
    bool ok = false;
    for (int k = 1; r.Grupo(2, S("notaFiscal"), k); ++k) {
        // Set anew for each note, so the result and Sucesso are those of the last one, while keys
        // and messages pile up. An answer without notes gives false.
        ok = r.Campo(S("statusEmissao")) == S("200");
        InfRec.Sucesso = ok ? S("True") : S("False");
        if (ok) {
            InfRec.DataRecebimento = Relogio();
            InfRec.Protocolo = r.Campo(S("statusEmissao"));
            TChaveNFeRPS& chave = NovaChave();
            chave.CodigoVerificacao = r.Campo(S("codigoVerificacao"));
            chave.Numero = r.Campo(S("numeroNota"));
            chave.NumeroRPS = r.Campo(S("numeroRps"));
            chave.Link = r.Campo(S("link"));
        } else TLeituraResposta::LerMensagensGiap(Leitor.Grupo, Nova());
    }
    return ok;
}

bool TretEnvLote::ReadAssessorPublico(TLeituraResposta& r)
{
    // Read before the search for "ERRO", which moves the current group.
    const QString t = rtl::Trim(r.Campo(S("Mensagem")));
    if (r.Grupo(1, S("ERRO"))) {
        r.Anexar(Nova(), QString(), r.Campo(S("ERRO")));
        return false;
    }
    int64_t protocolo = 0;
    // Only a whole number from 1 up counts as a protocol: "123" is stored with "Sim", while "0",
    // an empty text or words leave the records untouched and still give true.
    if (rtl::TryStrToInt64(t, protocolo) && protocolo >= 1) {
        InfRec.Protocolo = t;
        InfRec.Sucesso = S("Sim");
        InfRec.DataRecebimento = Relogio();
    }
    return true;
}

} // namespace nfse
