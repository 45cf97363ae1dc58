// The Infisc notes read back, versions 1.00 and 1.1: short tags in the provider's NF-e-like
// vocabulary, the issuer in "emit" or "prest", the taker in "TomS", one "det" per service line
// and a "total" group.
#include "fiscal/nfse/readers/nfsNFSeR.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rvd/RvdUtil.h"

namespace nfse {

namespace nfse_leitor_infisc {

// Fills NFSe from the XML of one note. ReadNfseInfisc checks that the text holds a whole note and
// hands it to the reader of its version. Both readers select a group through Leitor, read its tags
// and select the next one, so a read depends on the group selected last, and a parent has to be
// selected before its children. The address, line value and issue date steps serve both versions
// and rely on the caller having selected the right group. The free functions turn texts into
// values and give 0, -1 or the normal status in place of an error.
inline QString TagInfisc(const char* tag) { return QLatin1String(tag); }

// A whole number of the text, 0 when it is missing or no number: the note is still read.
int Inteiro(const QString& texto)
{
    // toInt clears ok for an empty text, for letters and for a value too large for int: " 12 "
    // gives 12, while "12a" and "99999999999" give 0.
    bool ok = false;
    const int v = texto.trimmed().toInt(&ok);
    return ok ? v : 0;
}

// The n digits of the text from position i (0-based) as a number; -1 when they are not digits.
int Digitos(const QString& texto, qsizetype i, qsizetype n)
{
    // The length is tested first because at() must stay inside the text; two digits from position
    // 8 need at least 10 characters.
    if (texto.length() < i + n) return -1;
    int v = 0;
    for (qsizetype k = i; k < i + n; ++k) {
        const QChar c = texto.at(k);
        // Only the ASCII digits pass, since the subtraction below gives the right value for no
        // others.
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return -1;
        // "2019" grows as 2, 20, 201, 2019. The callers ask for at most four digits, so the int
        // cannot overflow.
        v = v * 10 + (c.unicode() - '0');
    }
    return v;
}

// "dEmi" as year-month-day and "hEmi" as hours:minutes, seconds ignored; 0 when either does
// not hold a valid date or time.
TDateTime DataHoraEmissao(const QString& dEmi, const QString& hEmi)
{
    // The positions are fixed: "2019-05-07" gives 2019, 5 and 7. The characters at 4 and 7 are not
    // looked at, so the separator may be any.
    const int ano = Digitos(dEmi, 0, 4), mes = Digitos(dEmi, 5, 2), dia = Digitos(dEmi, 8, 2);
    const int hora = Digitos(hEmi, 0, 2), minuto = Digitos(hEmi, 3, 2);
    TDateTime data = 0;
    // The -1 of Digitos is caught before the date is encoded, and the hour and minute ranges
    // before EncodeTime sees them. TryEncodeDate settles what a range test cannot, such as 30
    // February.
    if (ano < 0 || mes < 0 || dia < 0 || hora < 0 || hora > 23 || minuto < 0 || minuto > 59 ||
        !rtl::TryEncodeDate(ano, mes, dia, data))
        return 0;
    // A TDateTime counts days with the time as a fraction, so 06:00 adds 0.25 to the date.
    return data + rtl::EncodeTime(hora, minuto, 0, 0);
}

// "S" and "s" mean cancelled; any other text, the empty one of a missing tag included, reads as
// normal.
TnfseStatusRPS Anulada(const QString& s)
{
    return s.compare(TagInfisc("S"), Qt::CaseInsensitive) == 0 ? TnfseStatusRPS::srCancelado : TnfseStatusRPS::srNormal;
}

} // namespace nfse_leitor_infisc

using namespace nfse_leitor_infisc;

bool TNFSeR::ReadNfseInfisc()
{
    // Reads go to the selected group, so the whole document is selected before the version's
    // reader starts. The 1.1 reader counts on this for its first tag.
    Leitor.Grupo = Leitor.Arquivo;
    const QString& texto = Leitor.Arquivo;
    // The space that ends "<infNFSe " finds the tag with attributes after it. Either mark is
    // enough to go on.
    if (!texto.contains(TagInfisc("<NFS-e>")) && !texto.contains(TagInfisc("<infNFSe "))) return false;
    // A note cut short is no note: its totals and lines would be taken for whole.
    if (!texto.contains(TagInfisc("</infNFSe>"))) return false;
    // Every version other than 1.1 falls to the 1.00 reader.
    return VersaoNFSe == TVersaoNFSe::ve110 ? ReadNfseInfiscV11() : ReadNfseInfiscV10();
}

// Needs the address group selected by the caller. The 1.00 reader passes pais as false, which
// leaves the country fields untouched.
void TNFSeR::LerEnderecoInfisc(TEndereco& e, bool pais)
{
    e.Endereco = Texto(TagInfisc("xLgr"));
    e.Numero = Texto(TagInfisc("nro"));
    e.Complemento = Texto(TagInfisc("xCpl"));
    e.Bairro = Texto(TagInfisc("xBairro"));
    e.CodigoMunicipio = Texto(TagInfisc("cMun"));
    // The namespace is spelled out because the member Inteiro, which takes a tag, hides the free
    // function, which takes the text itself.
    e.xMunicipio = IbgeCodeToCityName(nfse_leitor_infisc::Inteiro(e.CodigoMunicipio));
    e.UF = Texto(TagInfisc("UF"));
    e.CEP = Texto(TagInfisc("CEP"));
    if (pais) {
        // Here the plain name is the member, so a tag is passed and not its text.
        e.CodigoPais = Inteiro(TagInfisc("cPais"));
        e.xPais = Texto(TagInfisc("xPais"));
    }
}

// The tags in retencoes are taken by position: IR, PIS, COFINS, CSLL, INSS. The two versions name
// them differently, and a list in another order would still compile but put amounts in the wrong
// fields.
void TNFSeR::LerValoresItemInfisc(TItemServicoCollectionItem& it, const std::array<const char*, 5>& retencoes)
{
    it.Quantidade = Decimal(TagInfisc("qTrib"));
    it.ValorUnitario = Decimal(TagInfisc("vUnit"));
    it.ValorServicos = Decimal(TagInfisc("vServ"));
    it.DescontoIncondicionado = Decimal(TagInfisc("vDesc"));
    it.BaseCalculo = Decimal(TagInfisc("vBCISS"));
    it.Aliquota = Real(TagInfisc("pISS"));
    it.ValorIss = Decimal(TagInfisc("vISS"));
    it.ValorIr = Decimal(TagInfisc(retencoes[0]));
    it.ValorPis = Decimal(TagInfisc(retencoes[1]));
    it.ValorCofins = Decimal(TagInfisc(retencoes[2]));
    it.ValorCsll = Decimal(TagInfisc(retencoes[3]));
    it.ValorInss = Decimal(TagInfisc(retencoes[4]));
}

// Both fields come from "dEmi". Competencia keeps the text as written, even when the date or the
// hour is not valid and DataEmissao becomes 0. The "Id" group must be selected.
void TNFSeR::LerDataEmissaoInfisc()
{
    const QString dEmi = Texto(TagInfisc("dEmi"));
    NFSe->Competencia = dEmi;
    NFSe->DataEmissao = DataHoraEmissao(dEmi, Texto(TagInfisc("hEmi")));
}

bool TNFSeR::ReadNfseInfiscV10()
{
    TNFSe& n = *NFSe;
    VersaoXML = QStringLiteral("1");
    if (Grupo(TagInfisc("Id"), 1)) {
        n.CodigoVerificacao = Texto(TagInfisc("cNFS-e"));
        n.NaturezaOperacao = Codigo(TagInfisc("natOp"), TextToNfseNaturezaOperacao);
        n.SeriePrestacao = Texto(TagInfisc("serie"));
        n.Numero = Texto(TagInfisc("nNFS-e"));
        LerDataEmissaoInfisc();
        n.Servico.CodigoMunicipio = Texto(TagInfisc("cMunFG"));
        n.ChaveNFSe = Texto(TagInfisc("refNF"));
        // Cancelada stays as it was: this version tells only the status.
        n.Status = Anulada(Texto(TagInfisc("anulada")));
        // The identifier is the verification code reduced to its digits: "12-AB34" gives "1234".
        n.InfID.ID = rvd::OnlyNumber(n.CodigoVerificacao);
        // This is the default place of incidence; the "total" step below replaces it when ISS is
        // withheld.
        n.Servico.MunicipioIncidencia = nfse_leitor_infisc::Inteiro(n.Servico.CodigoMunicipio);
    }
    if (Grupo(TagInfisc("emit"), 1)) {
        TDadosPrestador& p = n.PrestadorServico;
        n.Prestador.Cnpj = Texto(TagInfisc("CNPJ"));
        // The issuer's registrations are held both in Prestador and in PrestadorServico, and the
        // two copies are kept equal.
        p.IdentificacaoPrestador.Cnpj = n.Prestador.Cnpj;
        p.RazaoSocial = Texto(TagInfisc("xNome"));
        n.Prestador.InscricaoMunicipal = Texto(TagInfisc("IM"));
        p.IdentificacaoPrestador.InscricaoMunicipal = n.Prestador.InscricaoMunicipal;
        p.NomeFantasia = Texto(TagInfisc("xFant"));
        // In this version the phone and e-mail are read with the address selected; the 1.1 reader
        // takes them from the issuer's group itself.
        if (Grupo(TagInfisc("end"), 2)) {
            LerEnderecoInfisc(p.Endereco, false);
            p.Contato.Telefone = Texto(TagInfisc("fone"));
            p.Contato.Email = Texto(TagInfisc("xEmail"));
        }
    }
    if (Grupo(TagInfisc("TomS"), 1)) {
        TDadosTomador& t = n.Tomador;
        // The document number, name and registration are read before "ender" is selected, as from
        // then on reads go to the address.
        t.IdentificacaoTomador.CpfCnpj = Leitor.rCampoCNPJCPF();
        t.RazaoSocial = Texto(TagInfisc("xNome"));
        t.IdentificacaoTomador.InscricaoMunicipal = Texto(TagInfisc("IM"));
        if (Grupo(TagInfisc("ender"), 2)) {
            LerEnderecoInfisc(t.Endereco, false);
            t.Contato.Telefone = Texto(TagInfisc("fone"));
            t.Contato.Email = Texto(TagInfisc("xEmail"));
        }
        // The layout puts the taker's e-mail beside the address, not in it.
        if (t.Contato.Email.isEmpty() && Grupo(TagInfisc("TomS"), 1)) t.Contato.Email = Texto(TagInfisc("xEmail"));
    }
    // Groups are numbered from 1 and the first empty result ends the loop. A "det" without "serv"
    // is skipped before Add, so it leaves no blank item behind.
    for (int i = 1; !Leitor.rExtrai(1, TagInfisc("det"), QString(), i).isEmpty(); ++i) {
        if (!Grupo(TagInfisc("serv"), 2)) continue;
        TItemServicoCollectionItem& it = n.Servico.ItemServico.Add();
        it.CodServico = Texto(TagInfisc("cServ"));
        it.Descricao = Texto(TagInfisc("xServ"));
        // Code "1401" with description "Reparo" gives "1401 - Reparo".
        it.Discriminacao = it.CodServico + QStringLiteral(" - ") + it.Descricao;
        LerValoresItemInfisc(
            it, {"vRetIRF", "vRetLei10833-PIS-PASEP", "vRetLei10833-COFINS", "vRetLei10833-CSLL", "vRetINSS"});
    }
    if (Grupo(TagInfisc("total"), 1)) {
        TValores& v = n.Servico.Valores;
        v.ValorServicos = Decimal(TagInfisc("vServ"));
        v.DescontoIncondicionado = Decimal(TagInfisc("vDesc"));
        v.ValorLiquidoNfse = Decimal(TagInfisc("vtLiq"));
        if (Grupo(TagInfisc("ISS"), 2)) {
            v.BaseCalculo = Decimal(TagInfisc("vBCISS"));
            v.ValorIss = Decimal(TagInfisc("vISS"));
            v.ValorIssRetido = Decimal(TagInfisc("vSTISS"));
            // A withheld amount marks the service as withheld and moves the incidence to the
            // taker's municipality. The "TomS" group must therefore be read before "total"; a code
            // that is no number gives 0.
            if (v.ValorIssRetido > Currency(0)) {
                v.IssRetido = TnfseIssRetido::irRetido;
                n.Servico.MunicipioIncidencia = nfse_leitor_infisc::Inteiro(n.Tomador.Endereco.CodigoMunicipio);
            }
        }
    }
    if (Grupo(TagInfisc("Observacoes"), 1)) n.OutrasInformacoes = Texto(TagInfisc("xInf"));
    return true;
}

bool TNFSeR::ReadNfseInfiscV11()
{
    TNFSe& n = *NFSe;
    VersaoXML = QStringLiteral("1.1");
    // Read before any group is selected, so the search covers the whole document.
    n.Servico.CodigoMunicipio = Texto(TagInfisc("infAdicLT"));
    if (Grupo(TagInfisc("Id"), 1)) {
        n.Numero = Texto(TagInfisc("nNFS-e"));
        n.CodigoVerificacao = Texto(TagInfisc("cNFS-e"));
        n.SeriePrestacao = Texto(TagInfisc("serie"));
        n.ModeloNFSe = Texto(TagInfisc("mod"));
        LerDataEmissaoInfisc();
        // Unlike 1.00, this version gives the status, a separate cancelled flag and the reason,
        // and each is read from its own tag.
        n.Status = Anulada(Texto(TagInfisc("anulada")));
        n.Cancelada = Codigo(TagInfisc("cancelada"), LetterToNfseSimNao);
        n.MotivoCancelamento = Texto(TagInfisc("motCanc"));
        n.InfID.ID = rvd::OnlyNumber(n.CodigoVerificacao);
        n.ChaveNFSe = Texto(TagInfisc("refNF"));
        n.Producao = Codigo(TagInfisc("ambienteEmi"), TextToNfseSimNao);
    }
    if (Grupo(TagInfisc("prest"), 1)) {
        TDadosPrestador& p = n.PrestadorServico;
        n.Prestador.Cnpj = Texto(TagInfisc("CNPJ"));
        n.Prestador.InscricaoEstadual = Texto(TagInfisc("IE"));
        p.RazaoSocial = Texto(TagInfisc("xNome"));
        p.NomeFantasia = Texto(TagInfisc("xFant"));
        n.Prestador.InscricaoMunicipal = Texto(TagInfisc("IM"));
        p.IdentificacaoPrestador.Cnpj = n.Prestador.Cnpj;
        p.IdentificacaoPrestador.InscricaoMunicipal = n.Prestador.InscricaoMunicipal;
        p.IdentificacaoPrestador.InscricaoEstadual = n.Prestador.InscricaoEstadual;
        // Phone and e-mail are read while "prest" is still selected, hence before the address
        // group at the end of this block.
        p.Contato.Telefone = Texto(TagInfisc("fone"));
        p.Contato.Email = Texto(TagInfisc("xEmail"));
        using enum TnfseRegimeEspecialTributacao;
        const QString regime = Texto(TagInfisc("regimeTrib"));
        // A missing tag or any other code leaves the regime as it was.
        if (regime == QLatin1String("1")) n.RegimeEspecialTributacao = retSimplesNacional;
        else if (regime == QLatin1String("2")) n.RegimeEspecialTributacao = retMicroempresarioEmpresaPP;
        else if (regime == QLatin1String("3")) n.RegimeEspecialTributacao = retLucroReal;
        if (Grupo(TagInfisc("end"), 2)) LerEnderecoInfisc(p.Endereco, true);
    }
    if (Grupo(TagInfisc("TomS"), 1)) {
        TDadosTomador& t = n.Tomador;
        t.IdentificacaoTomador.CpfCnpj = Leitor.rCampoCNPJCPF();
        t.RazaoSocial = Texto(TagInfisc("xNome"));
        t.Contato.Email = Texto(TagInfisc("xEmail"));
        t.IdentificacaoTomador.InscricaoEstadual = Texto(TagInfisc("IE"));
        t.IdentificacaoTomador.InscricaoMunicipal = Texto(TagInfisc("IM"));
        t.Contato.Telefone = Texto(TagInfisc("fone"));
        if (Grupo(TagInfisc("ender"), 2)) LerEnderecoInfisc(t.Endereco, true);
    }
    // 0 stands for "not found yet" in the loop, so a value left from before must not remain here.
    n.Servico.MunicipioIncidencia = 0;
    for (int i = 1; !Leitor.rExtrai(1, TagInfisc("det"), QString(), i).isEmpty(); ++i) {
        if (!Grupo(TagInfisc("serv"), 2)) continue;
        // The first line with a place of taxation sets the incidence.
        if (n.Servico.MunicipioIncidencia == 0)
            n.Servico.MunicipioIncidencia = nfse_leitor_infisc::Inteiro(Texto(TagInfisc("localTributacao")));
        TItemServicoCollectionItem& it = n.Servico.ItemServico.Add();
        it.CodServ = Texto(TagInfisc("cServ"));
        it.CodLCServ = Texto(TagInfisc("cLCServ"));
        it.Descricao = Texto(TagInfisc("xServ"));
        it.Discriminacao = it.CodServ + QStringLiteral(" - ") + it.Descricao;
        LerValoresItemInfisc(it, {"vRetIR", "vRetPISPASEP", "vRetCOFINS", "vRetCSLL", "vRetINSS"});
        // The line total equals the service value; the discount is not taken off.
        it.ValorTotal = it.ValorServicos;
        // "ISSST" is looked up at the level of "serv", as its sibling inside "det". Selecting it
        // replaces "serv", so it has to come after the other reads of the line.
        if (Grupo(TagInfisc("ISSST"), 2)) {
            it.AliquotaISSST = Decimal(TagInfisc("pISSST"));
            it.ValorISSST = Decimal(TagInfisc("vISSST"));
        }
    }
    // One "despesas" group per expense, or one holding a "despesa" group per expense, as the
    // writer sends them.
    auto despesa = [&] {
        // Reads whatever group the loop below has selected, which lets both shapes share it.
        TDespesaCollectionItem& d = n.Despesa.Add();
        d.nItemDesp = Texto(TagInfisc("nItemDesp"));
        d.xDesp = Texto(TagInfisc("xDesp"));
        d.dDesp = Data(TagInfisc("dDesp"));
        d.vDesp = Decimal(TagInfisc("vDesp"));
    };
    for (int i = 1; !Leitor.rExtrai(1, TagInfisc("despesas"), QString(), i).isEmpty(); ++i) {
        // The closing bracket matters: "<despesas>" does not contain "<despesa>", so the outer tag
        // cannot be taken for the inner one.
        if (!Leitor.Grupo.contains(TagInfisc("<despesa>"))) {
            despesa();
            continue;
        }
        // The inner groups use level 2, so the outer numbering at level 1 goes on undisturbed.
        for (int j = 1; !Leitor.rExtrai(2, TagInfisc("despesa"), QString(), j).isEmpty(); ++j) despesa();
    }
    if (Grupo(TagInfisc("total"), 1)) {
        TValores& v = n.Servico.Valores;
        v.ValorServicos = Decimal(TagInfisc("vServ"));
        v.DescontoIncondicionado = Decimal(TagInfisc("vDesc"));
        v.ValorLiquidoNfse = Decimal(TagInfisc("vtLiq"));
        v.ValorTotalDespesas = Decimal(TagInfisc("vtDespesas"));
        if (Grupo(TagInfisc("ISS"), 2)) {
            v.BaseCalculo = Decimal(TagInfisc("vBCISS"));
            v.ValorIss = Decimal(TagInfisc("vISS"));
            v.ValorIssRetido = Decimal(TagInfisc("vSTISS"));
            if (v.ValorIssRetido > Currency(0)) v.IssRetido = TnfseIssRetido::irRetido;
        }
        // "Ret" is a sibling of "ISS" inside "total" and holds the withholdings of the note as a
        // whole; those of each line are in its item.
        if (Grupo(TagInfisc("Ret"), 2)) {
            v.ValorIr = Decimal(TagInfisc("vRetIR"));
            v.ValorPis = Decimal(TagInfisc("vRetPISPASEP"));
            v.ValorCofins = Decimal(TagInfisc("vRetCOFINS"));
            v.ValorCsll = Decimal(TagInfisc("vRetCSLL"));
            v.ValorInss = Decimal(TagInfisc("vRetINSS"));
        }
    }
    if (Grupo(TagInfisc("transportadora"), 1)) {
        TDadosTransportadora& t = n.Transportadora;
        t.xNomeTrans = Texto(TagInfisc("xNomeTrans"));
        t.xCpfCnpjTrans = Texto(TagInfisc("xCpfCnpjTrans"));
        t.xInscEstTrans = Texto(TagInfisc("xInscEstTrans"));
        t.xPlacaTrans = Texto(TagInfisc("xPlacaTrans"));
        t.xEndTrans = Texto(TagInfisc("xEndTrans"));
        t.cMunTrans = nfse_leitor_infisc::Inteiro(Texto(TagInfisc("cMunTrans")));
        t.xMunTrans = Texto(TagInfisc("xMunTrans"));
        t.xUfTrans = Texto(TagInfisc("xUfTrans"));
        t.cPaisTrans = nfse_leitor_infisc::Inteiro(Texto(TagInfisc("cPaisTrans")));
        // Only two kinds of freight exist; any other code reads as the first.
        t.vTipoFreteTrans = nfse_leitor_infisc::Inteiro(Texto(TagInfisc("vTipoFreteTrans"))) == 1
                                ? TnfseFrete::frCodigo1
                                : TnfseFrete::frCodigo0;
    }
    if (Grupo(TagInfisc("faturas"), 1)) {
        // One parcel is added per "fat"; a "faturas" group without any adds none.
        for (int i = 1; !Leitor.rExtrai(2, TagInfisc("fat"), QString(), i).isEmpty(); ++i) {
            TParcelasCollectionItem& p = n.CondicaoPagamento.Parcelas.Add();
            p.Parcela = nfse_leitor_infisc::Inteiro(Texto(TagInfisc("nFat")));
            p.DataVencimento = Data(TagInfisc("dVenc"));
            p.Valor = Decimal(TagInfisc("vFat"));
        }
    }
    // The loop appends, so the text starts empty. Several "infAdic" groups are joined with no
    // separator: "A" and "B" give "AB".
    n.OutrasInformacoes.clear();
    for (int i = 1; !Leitor.rExtrai(1, TagInfisc("infAdic"), QString(), i).isEmpty(); ++i)
        n.OutrasInformacoes += Texto(TagInfisc("infAdic"));
    return true;
}

} // namespace nfse
