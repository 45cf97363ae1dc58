/*
 * Turns a provider's cancellation answer into the InfCanc records. LerXml prepares the text and
 * picks one reader by Provedor. Readers move the current group with Grupo and take fields from it
 * with Campo, so the order of these calls decides where a field is read. They write straight into
 * InfCanc, and messages go through Nova into MsgRetorno. A true result says nothing about the
 * cancellation: a reader that does not find its answer element returns true as well and leaves the
 * records as they were.
 */
#include "fiscal/nfse/webservices/nfsCancNfseResposta.h"

#include "platform/rtl/SysUtils.h"

#include <QRegularExpression>

namespace nfse {

using resposta::S;

namespace {

// "MM/DD/YYYY hh:nn:ss", the time optional; 0 for an empty text, EConvertError for another form.
TDateTime DataHoraMesPrimeiro(const QString& texto)
{
    if (texto.isEmpty()) return 0;
    static const QRegularExpression forma(
        QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})(?:\\s+(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?)?$"));
    const QRegularExpressionMatch m = forma.match(texto);
    if (!m.hasMatch()) throw rtl::EConvertError(QStringLiteral("'%1' não é uma data válida").arg(texto));
    // The groups are month, day and year: "12/31/2020" passes year 2020, month 12, day 31. The
    // pattern checks digits alone, so whether such a day exists is left to EncodeDate.
    const TDateTime data = rtl::EncodeDate(m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt());
    // An absent time leaves these groups empty and toInt gives 0, so a date alone means midnight
    // and "10:30" means 10:30:00.
    const int hora = m.captured(4).toInt(), minuto = m.captured(5).toInt(), segundo = m.captured(6).toInt();
    // Two digits can reach 99, so 24:00 or 10:60 gets past the pattern and has to be refused here.
    if (hora > 23 || minuto > 59 || segundo > 59)
        throw rtl::EConvertError(QStringLiteral("'%1' não é uma hora válida").arg(texto));
    return data + rtl::EncodeTime(hora, minuto, segundo, 0);
}
} // namespace

bool TretCancNFSe::LerXml()
{
    TLeituraResposta r(Leitor);
    if (!r.Preparar(Provedor)) {
        r.Anexar(Nova(), QString(), kDoctypeNaoAceito);
        return false;
    }
    using enum TnfseProvedor;
    switch (Provedor) {
    case proIssDSF:
    case proCTA: return LerProtegido([&] { return ReadIssDSF(r); });
    case proEquiplano: return LerProtegido([&] { return ReadEquiplano(r); });
    case proEL: return LerProtegido([&] { return ReadEL(r); });
    case proEgoverneISS: return LerProtegido([&] { return ReadEgoverneISS(r); });
    case proInfisc:
    case proInfiscv11: return LerProtegido([&] { return ReadInfisc(r); });
    // Nothing is read for this provider: InfCanc keeps its initial values although the result is
    // true.
    case proNFSeBrasil: return true;
    case proCONAM: return LerProtegido([&] { return ReadCONAM(r); });
    case proGoverna: return LerProtegido([&] { return ReadGoverna(r); });
    case proSP:
    case proNotaBlu: return LerProtegido([&] { return ReadSP(r); });
    case proSMARAPD: return LerTextoSucesso(S("sucesso"));
    case proIPM: return LerProtegido([&] { return ReadIPM(r); });
    case proGiap: return LerProtegido([&] { return ReadGiap(r); });
    case proAssessorPublico: return LerTextoSucesso(S("Sucesso"));
    // ReadAbrasf enters LerProtegido itself, because its SOAP fault loop has to run after the
    // protected part, whatever that returned. proNenhum lands here too.
    default: return ReadAbrasf(r);
    }
}

void TretCancNFSe::LerIdentificacaoNfse(TLeituraResposta& r)
{
    TIdentificacaoNfse& nfse = InfCanc.Pedido.IdentificacaoNfse;
    nfse.Numero = r.Campo(S("Numero"));
    nfse.Cnpj = r.Campo(S("Cnpj"));
    nfse.InscricaoMunicipal = r.Campo(S("InscricaoMunicipal"));
    nfse.CodigoMunicipio = r.Campo(S("CodigoMunicipio"));
}

// nivel is the level of the messages, one below their list: a list found at level 2 is read with
// 3. Counting starts at 1 and stops at the first number without a group.
void TretCancNFSe::LerMensagensAbrasf(TLeituraResposta& r, int nivel)
{
    for (int k = 1; r.Grupo(nivel, S("MensagemRetorno"), k); ++k)
        r.Anexar(Nova(), r.Campo(S("Codigo")), r.Campo(S("Mensagem")), r.Campo(S("Correcao")));
}

bool TretCancNFSe::ReadAbrasf(TLeituraResposta& r)
{
    using enum TnfseProvedor;
    // The result is kept aside so that the faults below are still added after a reader that
    // returned false; they do not change it.
    const bool result = LerProtegido([&] {
        switch (Provedor) {
        case proISSNET: return ReadAbrasfISSNET(r);
        case proGINFES: return ReadAbrasfGINFES(r);
        case proDSFSJC: return ReadAbrasfDSFSJC(r);
        default: return ReadAbrasfGeral(r);
        }
    });
    // A SOAP fault, whatever the branch found.
    for (int k = 1; r.Grupo(1, S("Fault"), k); ++k)
        r.Anexar(Nova(), r.Campo(S("faultcode")), r.Campo(S("faultstring")));
    return result;
}

bool TretCancNFSe::ReadAbrasfISSNET(TLeituraResposta& r)
{
    TIdentificacaoNfse& nfse = InfCanc.Pedido.IdentificacaoNfse;
    const bool resposta = r.Grupo(1, S("CancelarNfseResposta"));
    const bool confirmacao = resposta && r.Grupo(2, S("Confirmacao"));
    // Each step down needs the one before it, so a missing element leaves the identification
    // untouched. Cnpj comes from "CpfCnpj" here and no city code is read, so LerIdentificacaoNfse
    // does not fit.
    if (confirmacao && r.Grupo(3, S("Pedido")) && r.Grupo(4, S("InfPedidoCancelamento")) &&
        r.Grupo(5, S("IdentificacaoNfse"))) {
        nfse.Numero = r.Campo(S("Numero"));
        nfse.Cnpj = r.Campo(S("CpfCnpj"));
        nfse.InscricaoMunicipal = r.Campo(S("InscricaoMunicipal"));
    }
    // Tested on its own flag, so the success text and the time are read even when the request was
    // not echoed back.
    if (confirmacao) {
        r.Grupo(3, S("InfConfirmacaoCancelamento"));
        InfCanc.Sucesso = r.Campo(S("Sucesso"));
        InfCanc.DataHora = r.DataHora(S("DataHora"));
    }
    // The list is sought beside Confirmacao, not in it, so the walk starts again from the answer
    // element.
    if (r.Grupo(1, S("CancelarNfseResposta")) && r.Grupo(2, S("ListaMensagemRetorno"))) LerMensagensAbrasf(r, 3);
    return true;
}

bool TretCancNFSe::ReadAbrasfGINFES(TLeituraResposta& r)
{
    if (!r.Grupo(1, S("CancelarNfseResposta"))) return true;
    // Compared without case, while Sucesso keeps the provider's spelling: "True" passes and is
    // stored as "True". For any other value Sucesso and MsgCanc are not written.
    if (rtl::LowerCase(r.Campo(S("Sucesso"))) == S("true")) {
        InfCanc.DataHora = r.DataHora(S("DataHora"));
        InfCanc.Sucesso = r.Campo(S("Sucesso"));
        InfCanc.MsgCanc = r.Campo(S("Mensagem"));
    } else InfCanc.DataHora = 0;
    InfCanc.Pedido.InfID.ID.clear();
    InfCanc.Pedido.CodigoCancelamento.clear();
    // GINFES confirms with a message of its own, which is no message to show.
    if (r.Grupo(1, S("MensagemRetorno")) &&
        !rtl::LowerCase(r.Campo(S("Mensagem"))).contains(S("cancelada com sucesso")))
        r.Anexar(Nova(), r.Campo(S("Codigo")), r.Campo(S("Mensagem")), r.Campo(S("Correcao")));
    return true;
}

bool TretCancNFSe::ReadAbrasfDSFSJC(TLeituraResposta& r)
{
    const bool ret = r.Grupo(1, S("CancelarNfseResposta")) && r.Grupo(2, S("RetCancelamento"));
    if (ret && r.Grupo(3, S("NfseCancelamento")) && r.Grupo(4, S("Confirmacao")) && r.Grupo(5, S("Pedido")) &&
        r.Grupo(6, S("InfPedidoCancelamento")) && r.Grupo(7, S("IdentificacaoNfse"))) {
        LerIdentificacaoNfse(r);
    }
    if (ret) {
        // The walk above may have ended as deep as level 7; the date belongs to Confirmacao, so
        // the group goes back to level 4.
        r.Grupo(4, S("Confirmacao"));
        InfCanc.DataHora = r.DataHora(S("DataHoraCancelamento"));
        // No success field is read for this provider: a date above 0 is what sets "S".
        if (InfCanc.DataHora > 0) InfCanc.Sucesso = S("S");
    }
    if (r.Grupo(1, S("CancelarNfseResposta")) && r.Grupo(2, S("ListaMensagemRetorno"))) LerMensagensAbrasf(r, 3);
    return true;
}

bool TretCancNFSe::ReadAbrasfGeral(TLeituraResposta& r)
{
    using enum TnfseProvedor;
    // "CancelarNfseReposta" is how one provider spells its answer.
    if (!r.PrimeiroGrupo(1,
                         {"CancelarNfseResposta", "Cancelarnfseresposta", "CancelarNfseReposta", "CancelarNfseResult"}))
        return true;
    // The second element is tried only when the first gives 0. SigCorp writes that one month
    // first: "02/03/2020" is 3 February.
    InfCanc.DataHora = r.DataHora(S("DataHora"));
    if (InfCanc.DataHora == 0) {
        InfCanc.DataHora = Provedor == proSigCorp ? DataHoraMesPrimeiro(r.Campo(S("DataHoraCancelamento")))
                                                  : r.DataHora(S("DataHoraCancelamento"));
    }
    InfCanc.ConfirmacaoId = r.Atributo(S("Confirmacao Id="));
    InfCanc.Sucesso = r.Campo(S("Sucesso"));
    if (Provedor == proAgili) InfCanc.Protocolo = r.Campo(S("ProtocoloRequerimentoCancelamento"));
    InfCanc.Pedido.InfID.ID = r.Atributo(S("InfPedidoCancelamento Id="));
    if (InfCanc.Pedido.InfID.ID.isEmpty()) InfCanc.Pedido.InfID.ID = r.Atributo(S("InfPedidoCancelamento id="));
    InfCanc.Pedido.CodigoCancelamento = r.Campo(S("CodigoCancelamento"));
    // For these two providers the cancellation code replaces the Sucesso read above, so this line
    // has to stay after both reads.
    if (Provedor == proSimplISS || Provedor == proTcheInfov2) InfCanc.Sucesso = InfCanc.Pedido.CodigoCancelamento;
    if (r.Grupo(2, S("IdentificacaoNfse"))) { LerIdentificacaoNfse(r); }
    // The list inside the answer is read whole; a list found only outside it gives its first message.
    QString listaLida;
    const bool lista = r.Grupo(2, S("ListaMensagemRetorno"));
    // Copied now because reading the messages moves Leitor.Grupo. The comparison below needs it:
    // the search at level 1 can find this same list again, and its first message would then be
    // added twice.
    if (lista) listaLida = Leitor.Grupo;
    if (lista || r.Grupo(2, S("MensagemRetorno"))) LerMensagensAbrasf(r, 3);
    if (r.Grupo(1, S("ListaMensagemRetorno")) && Leitor.Grupo != listaLida)
        r.Anexar(Nova(), r.Campo(S("Codigo")), r.Campo(S("Mensagem")), r.Campo(S("Correcao")));
    return true;
}

bool TretCancNFSe::ReadIssDSF(TLeituraResposta& r)
{
    if (!r.Grupo(1, S("RetornoCancelamentoNFSe"))) return true;
    r.Grupo(2, S("Cabecalho"));
    InfCanc.Sucesso = r.Campo(S("Sucesso"));
    // Only the date is kept from the clock: 14:30 today becomes today at 0:00.
    if (InfCanc.Sucesso == S("S") || InfCanc.Sucesso == S("true")) InfCanc.DataHora = rtl::DateOf(Relogio());
    if (r.Grupo(2, S("NotasCanceladas"))) {
        for (int k = 1; r.Grupo(2, S("Nota"), k); ++k) {
            TNotasCanceladasCollectionItem& nota = InfCanc.NotasCanceladas.NewItem();
            nota.InscricaoMunicipalPrestador = r.Campo(S("InscricaoMunicipalPrestador"));
            nota.NumeroNota = r.Campo(S("NumeroNota"));
            nota.CodigoVerificacao = r.Campo(S("CodigoVerificacao"));
        }
    }
    // Alerts and errors end up in the same message list with no mark to tell them apart, alerts
    // first.
    for (const auto& [lista, item] : {std::pair{"Alertas", "Alerta"}, std::pair{"Erros", "Erro"}}) {
        if (!r.Grupo(2, S(lista))) continue;
        for (int k = 1; r.Grupo(2, S(item), k); ++k) r.Anexar(Nova(), r.Campo(S("Codigo")), r.Campo(S("Descricao")));
    }
    return true;
}

bool TretCancNFSe::ReadEquiplano(TLeituraResposta& r)
{
    // No answer element is required here: the fields are read from the group that is current after
    // Preparar.
    InfCanc.Sucesso = r.Campo(S("Sucesso"));
    InfCanc.DataHora = r.DataHora(S("dtCancelamento"));
    r.LerMensagensEquiplano(Nova());
    return true;
}

bool TretCancNFSe::ReadInfisc(TLeituraResposta& r)
{
    if (!r.Grupo(1, S("resCancelaNFSe"))) return true;
    InfCanc.Sucesso = r.Campo(S("sit"));
    // "100" is the one code that sets the time; "200" gives the protocol and the reason, and any
    // other code leaves just Sucesso.
    if (InfCanc.Sucesso == S("100")) {
        InfCanc.Pedido.IdentificacaoNfse.Cnpj = r.Campo(S("CNPJ"));
        // The access key takes the place of the note number.
        InfCanc.Pedido.IdentificacaoNfse.Numero = r.Campo(S("chvAcessoNFS-e"));
        InfCanc.DataHora = r.DataHora(S("dhRecbto"));
        InfCanc.Protocolo = r.Campo(S("nProt"));
    } else if (InfCanc.Sucesso == S("200")) {
        InfCanc.Protocolo = r.Campo(S("nProt"));
        r.AnexarMotivoInfisc(Nova());
    }
    return true;
}

bool TretCancNFSe::ReadEL(TLeituraResposta& r)
{
    InfCanc.Sucesso = r.Campo(S("situacao"));
    if (InfCanc.Sucesso == S("C")) InfCanc.DataHora = Relogio();
    // Group and field share one name because the text sits directly in "mensagens". The message
    // gets an empty code.
    for (int k = 1; r.Grupo(1, S("mensagens"), k); ++k) r.Anexar(Nova(), QString(), r.Campo(S("mensagens")));
    return true;
}

bool TretCancNFSe::LerTextoSucesso(const QString& sucesso)
{
    // "não foi cancelada com sucesso" holds the success word too.
    const QString texto = Leitor.Arquivo;
    const QString minusculo = texto.toLower();
    // The success word is sought with its case, the negation without: for "sucesso", "Nota
    // cancelada com sucesso" passes and "NÃO cancelada com sucesso" does not.
    if (texto.contains(sucesso) && !minusculo.contains(QStringLiteral("não")) && !minusculo.contains(S("nao"))) {
        InfCanc.Sucesso = S("S");
        InfCanc.MsgCanc = texto;
    } else InfCanc.DataHora = 0;
    // Added on success too, so for these providers a message does not mean failure.
    InfCanc.MsgRetorno.NewItem().Mensagem = texto;
    return true;
}

bool TretCancNFSe::ReadCONAM(TLeituraResposta& r)
{
    if (!r.Grupo(1, S("Sdt_retornocancelanfe"))) return true;
    InfCanc.Sucesso = r.Campo(S("Retorno"));
    if (r.Grupo(2, S("Messages"))) {
        for (int k = 1; r.Grupo(3, S("Message"), k); ++k) r.Anexar(Nova(), r.Campo(S("Id")), r.Campo(S("Description")));
    }
    // The answer carries no time of its own: a cancellation without messages is taken as done now.
    if (InfCanc.MsgRetorno.Count() == 0) InfCanc.DataHora = Relogio();
    return true;
}

bool TretCancNFSe::ReadGoverna(TLeituraResposta& r)
{
    if (!r.Grupo(1, S("RetornoLoteCancelamento"))) return true;
    for (int k = 1; r.Grupo(1, S("InfRetNotCan"), k); ++k) {
        // With several groups Sucesso ends as the flag of the last one, while a DataHora once set
        // is not cleared by a later group.
        InfCanc.Sucesso = r.Campo(S("FlgRet"));
        if (InfCanc.Sucesso == S("V")) InfCanc.DataHora = Relogio();
        for (int j = 1; r.Grupo(2, S("DesOco"), j); ++j) {
            const QString t = r.Campo(S("DesOco"));
            // Tested first, since "ja cancelada" also contains "cancelada" and would be dropped by
            // the next test. It is both dated and reported; texts with "OK!" or "cancelada" are
            // taken as confirmations and not reported.
            if (t.contains(S("ja cancelada"))) {
                InfCanc.DataHora = Relogio();
                r.Anexar(Nova(), QString(), t);
            } else if (!t.contains(S("OK!")) && !t.contains(S("cancelada"))) r.Anexar(Nova(), QString(), t);
        }
    }
    return true;
}

bool TretCancNFSe::ReadSP(TLeituraResposta& r)
{
    if (!r.Grupo(1, S("RetornoCancelamentoNFe"))) return true;
    if (r.Grupo(2, S("Cabecalho"))) {
        InfCanc.Sucesso = r.Campo(S("Sucesso"));
        if (InfCanc.Sucesso == S("true")) InfCanc.DataHora = Relogio();
        if (r.Grupo(3, S("InformacoesLote")))
            r.LerInformacoesLoteSP(InfCanc.InformacoesLote, S("QtdeNotasProcessadas"));
    }
    // Outside the Cabecalho branch, so that an answer without a header still gives its alerts and
    // errors.
    r.LerAlertasErrosSP(Nova());
    return true;
}

bool TretCancNFSe::ReadGiap(TLeituraResposta& r)
{
    if (!r.Grupo(1, S("nfeResposta"))) return true;
    for (int k = 1; r.Grupo(2, S("notaFiscal"), k); ++k) {
        // A note with another status adds its messages and leaves alone what an accepted one has
        // set.
        if (r.Campo(S("statusEmissao")) != S("200")) {
            TLeituraResposta::LerMensagensGiap(Leitor.Grupo, Nova());
            continue;
        }
        InfCanc.DataHora = Relogio();
        // Protocolo receives the status itself, which is "200" at this point.
        InfCanc.Protocolo = r.Campo(S("statusEmissao"));
        InfCanc.Sucesso = S("True");
        InfCanc.MsgCanc = r.Atributo(S("message"), S("<messages"));
        if (InfCanc.MsgCanc.isEmpty()) InfCanc.MsgCanc = QStringLiteral("Nota Fiscal Cancelada com Sucesso!");
        InfCanc.NotasCanceladas.NewItem().NumeroNota = r.Campo(S("numeroNota"));
    }
    return true;
}

bool TretCancNFSe::ReadEgoverneISS(TLeituraResposta& r)
{
    if (!r.Grupo(1, S("CancelarResponse"))) return true;
    // The flag tells of an error, so "false" is the success and is stored as "true". A missing
    // flag takes the message branch, like any other value.
    if (r.Campo(S("Erro")) == S("false")) InfCanc.Sucesso = S("true");
    else r.Anexar(Nova(), S("Erro"), r.Campo(S("MensagemErro")));
    return true;
}

bool TretCancNFSe::ReadIPM(TLeituraResposta& r)
{
    if (!r.Grupo(1, S("retorno")) || !r.Grupo(1, S("mensagem"))) return true;
    const QString campo = r.Campo(S("codigo"));
    // For "00001 - Nota cancelada" the dash is at 6: the left part trims to "00001", which reads
    // as 1, and the rest to "Nota cancelada". Without a dash codigo stays empty, StrToIntDef gives
    // 0 and the whole text becomes an error message.
    const qsizetype traco = campo.indexOf(QLatin1Char('-'));
    const QString codigo = traco < 0 ? QString() : rtl::Trim(campo.left(traco));
    const QString resto = rtl::Trim(traco < 0 ? campo : campo.mid(traco + 1));
    if (rtl::StrToIntDef(codigo, 0) == 1) {
        InfCanc.Sucesso = S("True");
        InfCanc.DataHora = Relogio();
        InfCanc.MsgCanc = resto;
    } else {
        InfCanc.Sucesso = S("False");
        r.Anexar(Nova(), codigo, resto);
    }
    return true;
}

} // namespace nfse
