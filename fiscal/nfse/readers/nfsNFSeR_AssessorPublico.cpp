// The AssessorPublico RPS read back: one flat NOTA record of upper-case tags, the provider's
// and the taker's data as PREST... and TOM... fields, and the SERVICO lines.
#include "fiscal/nfse/readers/nfsNFSeR.h"
#include "platform/rtl/DateUtils.h"

namespace nfse {

namespace nfse_leitor_assessor {

// Copies the flat NOTA record into the model field by field, then walks the SERVICO lines and
// derives the net amount last. ReadRpsAssessorPublico does all the mapping, and HoraRegional
// supplies the time of day that completes the issue date. The header fields must be read before
// the SERVICOS group is selected, because that moves the reading away from the record.
inline QString TagAp(const char* tag) { return QLatin1String(tag); }

} // namespace nfse_leitor_assessor

using namespace nfse_leitor_assessor;

// An empty time counts as midnight, but text that is no time is refused with the name of its tag.
// The catch branch returns nothing, so it depends on Recusar not coming back.
TDateTime TNFSeR::HoraRegional(const QString& tag)
{
    const QString texto = Texto(tag);
    if (texto.isEmpty()) return 0;
    try {
        return rtl::StrToTime(texto);
    } catch (const rtl::Exception&) {
        Recusar(tag);
    }
}

bool TNFSeR::ReadRpsAssessorPublico()
{
    TNFSe& n = *NFSe;
    TDadosServico& s = n.Servico;
    TValores& v = s.Valores;
    // Without the record every field reads empty.
    Leitor.rExtrai(1, TagAp("NOTA"));
    n.Link = Texto(TagAp("LINK"));
    n.NumeroLote = Texto(TagAp("LOTE"));
    n.Numero = Texto(TagAp("COD"));
    n.IdentificacaoRps.Numero = Texto(TagAp("RPS"));
    n.IdentificacaoRps.Serie = Texto(TagAp("SEQUENCIA"));
    // Month and year are joined as written, without padding: "3" and "2024" give "3/2024", and two
    // empty fields leave a lone "/".
    n.Competencia = Texto(TagAp("MESCOMP")) + QLatin1Char('/') + Texto(TagAp("ANOCOMP"));
    // The regional short date and the time of day; no date written is no date.
    const TDateTime data = DataRegional(TagAp("DATA"));
    const TDateTime hora = HoraRegional(TagAp("HORA"));
    // A date-time counts days, with the time as a fraction, so 18:00 adds 0.75 to the date. A time
    // without a date is dropped, though it must still be readable.
    n.DataEmissao = data == 0 ? 0 : data + hora;
    s.Discriminacao = Texto(TagAp("OBSSERVICO"));
    // Both flags as written, so that a withheld RPS reads back withheld.
    const QString retido = Texto(TagAp("RETIDO"));
    // Any text other than "N" or "S" leaves the flag as the model had it.
    if (retido == TagAp("N")) v.IssRetido = TnfseIssRetido::irNaoRetido;
    else if (retido == TagAp("S")) v.IssRetido = TnfseIssRetido::irRetido;
    s.ItemListaServico = Texto(TagAp("ATIVCOD"));
    s.DescricaoItemListaServico = Texto(TagAp("ATIVDESC"));

    v.BaseCalculo = Decimal(TagAp("BASECALC"));
    v.ValorServicos = Decimal(TagAp("VALORTOTALSERVICOS"));
    v.ValorIss = Decimal(TagAp("IMPOSTO"));
    v.ValorDeducoes = Decimal(TagAp("DEDUCAO"));
    v.ValorOutrasRetencoes = Decimal(TagAp("RETENCAO"));
    v.ValorPis = Decimal(TagAp("PIS"));
    v.ValorCofins = Decimal(TagAp("COFINS"));
    v.ValorInss = Decimal(TagAp("INSS"));
    v.ValorIr = Decimal(TagAp("IR"));
    v.ValorCsll = Decimal(TagAp("CSLL"));
    // Six separate taxes are gathered into one amount, added to what the field already holds: ICMS
    // 10.00 and IPI 5.00 with the rest zero add 15.00. RETENCAO stays apart in
    // ValorOutrasRetencoes.
    for (const char* tag : {"ICMS", "IOF", "CIDE", "OUTROSTRIBUTOS", "OUTRASRETENCOES", "IPI"})
        v.OutrasRetencoes = Soma(TagAp(tag), v.OutrasRetencoes, Decimal(TagAp(tag)));
    v.Aliquota = Real(TagAp("ALIQUOTA"));

    // The place of the service is taken from the taker's city code, once as text and once as
    // number.
    s.CodigoMunicipio = Texto(TagAp("TOMMUNICIPIOCOD"));
    s.MunicipioIncidencia = Inteiro(TagAp("TOMMUNICIPIOCOD"));

    TDadosPrestador& p = n.PrestadorServico;
    n.Prestador.InscricaoMunicipal = Texto(TagAp("PRESTCODMOBILIARIO"));
    p.IdentificacaoPrestador.InscricaoMunicipal = n.Prestador.InscricaoMunicipal;
    n.Prestador.Cnpj = Texto(TagAp("PRESTCPFCNPJ"));
    p.IdentificacaoPrestador.Cnpj = n.Prestador.Cnpj;
    p.RazaoSocial = Texto(TagAp("PRESTNOMERAZAO"));
    p.NomeFantasia = p.RazaoSocial;
    // The provider's street line is put together from three fields: "RUA", "A" and "10" give "RUA
    // A, 10". The separators stay even when parts are empty. The taker's number, by contrast, goes
    // to a field of its own.
    p.Endereco.Endereco = Texto(TagAp("PRESTPREFIXODESC")) + QLatin1Char(' ') + Texto(TagAp("PRESTLOGDESC")) +
                          QStringLiteral(", ") + Texto(TagAp("PRESTNUMERO"));
    p.Endereco.Bairro = Texto(TagAp("PRESTBAIRRODESC"));
    p.Endereco.CodigoMunicipio = Texto(TagAp("PRESTMUNICIPIOCOD"));
    p.Endereco.xMunicipio = Texto(TagAp("PRESTMUNICIPIODESC"));
    p.Endereco.UF = Texto(TagAp("PRESTMUNICIPIOUF"));
    p.Endereco.CEP = Texto(TagAp("PRESTCEP"));
    // Here anything but "S", an absent tag included, means no.
    n.OptanteSimplesNacional = Texto(TagAp("PRESTSUPERSIMP")) == TagAp("S") ? TnfseSimNao::snSim : TnfseSimNao::snNao;

    TDadosTomador& t = n.Tomador;
    t.IdentificacaoTomador.CpfCnpj = Texto(TagAp("TOMCPFCNPJ"));
    t.IdentificacaoTomador.InscricaoMunicipal = Texto(TagAp("TOMINSCRICAOMUN"));
    t.RazaoSocial = Texto(TagAp("TOMNOMERAZAO"));
    t.Endereco.Endereco = Texto(TagAp("TOMLOGDESC"));
    t.Endereco.Numero = Texto(TagAp("TOMNUMERO"));
    t.Endereco.Bairro = Texto(TagAp("TOMBAIRRODESC"));
    t.Endereco.CodigoMunicipio = Texto(TagAp("TOMMUNICIPIOCOD"));
    t.Endereco.UF = Texto(TagAp("TOMMUNICIPIOUF"));
    t.Endereco.CEP = Texto(TagAp("TOMCEP"));

    if (Grupo(TagAp("SERVICOS"), 1)) {
        // The ordinal starts at 1 and the first empty extraction ends the list.
        for (int i = 1; !Leitor.rExtrai(1, TagAp("SERVICO"), QString(), i).isEmpty(); ++i) {
            TItemServicoCollectionItem& it = s.ItemServico.Add();
            it.CodServico = Texto(TagAp("CODIGO"));
            it.Descricao = Texto(TagAp("DESCRICAO"));
            it.Quantidade = Decimal(TagAp("QUANTIDADE"));
            it.ValorUnitario = Decimal(TagAp("VALOR"));
            try {
                // VALOR is the price of one unit, so the total is the product: 3 units at 20.00
                // give 60.00.
                it.ValorTotal = it.ValorUnitario * it.Quantidade;
            } catch (const rtl::Exception&) {
                Recusar(TagAp("VALOR")); // beyond what an amount holds
            }
            it.Tributavel = TnfseSimNao::snSim;
        }
    }
    // Computed last, when its inputs have been read. Services of 1000.00 with a deduction of
    // 100.00 and the other three at zero give 900.00.
    v.ValorLiquidoNfse =
        Diferenca(TagAp("VALORTOTALSERVICOS"), v.ValorServicos,
                  {v.ValorDeducoes, v.DescontoCondicionado, v.DescontoIncondicionado, v.ValorIssRetido});
    return true;
}

} // namespace nfse
