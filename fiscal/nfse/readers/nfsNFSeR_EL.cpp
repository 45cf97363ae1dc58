// The EL layout read back: its RPS, its NFS-e and the list answer of its web service. The groups
// carry the ABRASF names with tags of the layout's own.
#include "fiscal/nfse/readers/nfsNFSeR.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rvd/RvdUtil.h"

namespace nfse {

namespace nfse_leitor_el {

// Reads three shapes into one model: the EL note, the EL RPS and the web service's list answer.
// ReadNfseEL tells the list answer from a full note by the opening tags in the text and takes only
// header data from the former. The full note and the RPS each read their own identification, then
// hand over to LerPartesEL for provider, taker, services and amounts. That method expects the
// enclosing group at level 1 and selects its parts at level 2.
inline QString TagEl(const char* tag) { return QLatin1String(tag); }

} // namespace nfse_leitor_el

using namespace nfse_leitor_el;

// Shared by provider and taker, whose addresses have the same tags. The caller must have selected
// the "Endereco" group of the right party.
void TNFSeR::LerEnderecoEL(TEndereco& e)
{
    e.Endereco = Texto(TagEl("Logradouro"));
    e.Numero = Texto(TagEl("LogradouroNumero"));
    e.Complemento = Texto(TagEl("LogradouroComplemento"));
    e.Bairro = Texto(TagEl("Bairro"));
    e.xMunicipio = Texto(TagEl("Municipio"));
    e.CodigoMunicipio = Texto(TagEl("CodigoMunicipio"));
    e.UF = Texto(TagEl("Uf"));
    e.CEP = Texto(TagEl("Cep"));
}

// linha is the tag of one service line inside "Servicos": the note repeats "Servicos" there, while
// the RPS uses "Servico". Each part is optional, and an absent one leaves its fields as they were.
void TNFSeR::LerPartesEL(const QString& linha)
{
    TNFSe& n = *NFSe;
    if (Grupo(TagEl("DadosPrestador"), 2)) {
        TDadosPrestador& p = n.PrestadorServico;
        // These settings of the note sit among the provider's data. They are read before the
        // nested groups, which would narrow the search.
        n.NaturezaOperacao = Codigo(TagEl("NaturezaOperacao"), TextToNfseNaturezaOperacao);
        n.RegimeEspecialTributacao = Codigo(TagEl("RegimeEspecialTributacao"), TextToNfseRegimeEspecial);
        n.OptanteSimplesNacional = Codigo(TagEl("OptanteSimplesNacional"), TextToNfseSimNao);
        n.IncentivadorCultural = Codigo(TagEl("IncentivadorCultural"), TextToNfseSimNao);
        p.RazaoSocial = Texto(TagEl("RazaoSocial"));
        p.NomeFantasia = Texto(TagEl("NomeFantasia"));
        if (Grupo(TagEl("IdentificacaoPrestador"), 3)) {
            p.IdentificacaoPrestador.Cnpj = Texto(TagEl("CpfCnpj"));
            p.IdentificacaoPrestador.InscricaoMunicipal = Texto(TagEl("InscricaoMunicipal"));
            p.IdentificacaoPrestador.InscricaoEstadual = Texto(TagEl("InscricaoEstadual"));
        }
        if (Grupo(TagEl("Endereco"), 3)) LerEnderecoEL(p.Endereco);
        if (Grupo(TagEl("Contato"), 3)) {
            p.Contato.Telefone = Texto(TagEl("Telefone"));
            p.Contato.Email = Texto(TagEl("Email"));
        }
    }
    if (Grupo(TagEl("DadosTomador"), 2)) {
        TDadosTomador& t = n.Tomador;
        t.RazaoSocial = Texto(TagEl("RazaoSocial"));
        if (Grupo(TagEl("IdentificacaoTomador"), 3)) {
            t.IdentificacaoTomador.CpfCnpj = Texto(TagEl("CpfCnpj"));
            t.IdentificacaoTomador.InscricaoMunicipal = Texto(TagEl("InscricaoMunicipal"));
            t.IdentificacaoTomador.InscricaoEstadual = Texto(TagEl("InscricaoEstadual"));
        }
        if (Grupo(TagEl("Endereco"), 3)) LerEnderecoEL(t.Endereco);
        if (Grupo(TagEl("Contato"), 3)) {
            t.Contato.Telefone = Texto(TagEl("Telefone"));
            t.Contato.Email = Texto(TagEl("Email"));
        }
    }
    if (Grupo(TagEl("Servicos"), 2)) {
        TDadosServico& s = n.Servico;
        for (int i = 1; !Leitor.rExtrai(3, linha, QString(), i).isEmpty(); ++i) {
            const QString codigo = Texto(TagEl("CodigoServico116"));
            // The last line's code stands for the note.
            s.ItemListaServico = rvd::OnlyNumber(codigo);
            TItemServicoCollectionItem& it = s.ItemServico.Add();
            // The line keeps the code as written, while the note's code above holds only its
            // digits: "14.01" against "1401".
            it.CodServ = codigo;
            it.CodLCServ = codigo;
            it.Quantidade = Decimal(TagEl("Quantidade"));
            it.Unidade = Texto(TagEl("Unidade"));
            it.ValorUnitario = Decimal(TagEl("ValorServico"));
            it.Descricao = Texto(TagEl("Descricao"));
            it.Discriminacao = it.Descricao;
            it.Aliquota = Real(TagEl("Aliquota"));
            // This is the unit price once more, not the line's total, which goes to ValorTotal.
            it.ValorServicos = it.ValorUnitario;
            it.ValorIss = Decimal(TagEl("ValorIssqn"));
            // The line's total from its parts, whatever the note says, in cents rounded half to even.
            try {
                // A tie goes to the even cent: 0.25 times 0.5 is 0.125 and becomes 0.12, while
                // 0.75 times 0.5 is 0.375 and becomes 0.38.
                it.ValorTotal = rtl::RoundDecimals(it.ValorUnitario * it.Quantidade, 2, rtl::Half::ToEven);
            } catch (const rtl::Exception&) {
                Recusar(TagEl("ValorServico"));
            }
        }
    }
    if (Grupo(TagEl("Valores"), 2)) {
        TValores& v = n.Servico.Valores;
        v.ValorServicos = Decimal(TagEl("ValorServicos"));
        v.ValorIss = Decimal(TagEl("ValorIss"));
        v.ValorLiquidoNfse = Decimal(TagEl("ValorLiquidoNfse"));
        v.ValorDeducoes = Decimal(TagEl("ValorDeducoes"));
        v.ValorPis = Decimal(TagEl("ValorPis"));
        v.ValorCofins = Decimal(TagEl("ValorCofins"));
        v.ValorInss = Decimal(TagEl("ValorInss"));
        v.ValorIr = Decimal(TagEl("ValorIr"));
        v.ValorCsll = Decimal(TagEl("ValorCsll"));
        v.OutrasRetencoes = Decimal(TagEl("OutrasRetencoes"));
        v.ValorIssRetido = Decimal(TagEl("ValorIssRetido"));
        v.OutrosDescontos = Decimal(TagEl("OutrosDescontos"));
        // The base is derived, not read, so both amounts must be in place first: 1000.00 less
        // deductions of 200.00 gives 800.00.
        v.BaseCalculo = Diferenca(TagEl("ValorServicos"), v.ValorServicos, {v.ValorDeducoes});
    }
    if (Grupo(TagEl("Observacao"), 2)) n.OutrasInformacoes = Texto(TagEl("Observacao"));
}

bool TNFSeR::ReadNfseEL()
{
    TNFSe& n = *NFSe;
    const QString& texto = Leitor.Arquivo;
    // Starts the search from the whole text, so the list answer's tags are found at whatever depth
    // they stand.
    Leitor.Grupo = texto;
    if (texto.contains(TagEl("<notasFiscais>")) || texto.contains(TagEl("<nfeRpsNotaFiscal>"))) {
        n.Numero = Texto(TagEl("numero"));
        n.CodigoVerificacao = Texto(TagEl("idRps"));
        n.DataEmissao = DataHora(TagEl("dataProcessamento"));
        n.IdentificacaoRps.Numero = Texto(TagEl("rpsNumero"));
        // The note's own id, when present, replaces the RPS id taken above as verification code.
        if (Grupo(TagEl("idNota"), 1)) n.CodigoVerificacao = Texto(TagEl("idNota"));
        // Selecting "idNota" narrowed the search to that element. Without this reset "situacao"
        // would not be found and an active note would be taken as cancelled.
        Leitor.Grupo = texto;
        // Only "A" is an active note; anything else, no status at all included, is cancelled.
        if (Texto(TagEl("situacao")) != TagEl("A")) {
            n.Cancelada = TnfseSimNao::snSim;
            n.Status = TnfseStatusRPS::srCancelado;
        }
        return true;
    }
    // Text that is neither a list answer nor a note is reported as not read, with the model
    // unchanged.
    if (!texto.contains(TagEl("<Nfse>"))) return false;
    // The one Id serves three fields: the key, the verification code and, at the end, the link.
    n.ChaveNFSe = Texto(TagEl("Id"));
    n.CodigoVerificacao = n.ChaveNFSe;
    // The groups below come from the note's group as ReadNfse left it at level 1.
    if (Grupo(TagEl("IdentificacaoNfse"), 2)) {
        n.IdentificacaoRps.Numero = Texto(TagEl("Numero"));
        n.InfID.ID = n.IdentificacaoRps.Numero;
        n.IdentificacaoRps.Serie = Texto(TagEl("Serie"));
        n.IdentificacaoRps.Tipo = Codigo(TagEl("Tipo"), TextToNfseTipoRPS);
    }
    LerPartesEL(TagEl("Servicos"));
    n.Link = n.ChaveNFSe;
    return true;
}

bool TNFSeR::ReadRpsEL()
{
    TNFSe& n = *NFSe;
    // A missing "Rps" group still counts as success and leaves the model as it was, unlike the
    // note reader, which answers false for text it does not know.
    if (!Grupo(TagEl("Rps"), 1)) return true;
    // Id, date and status belong to the RPS itself and are read before the identification group is
    // selected.
    n.InfID.ID = Texto(TagEl("Id"));
    n.DataEmissao = DataHora(TagEl("DataEmissao"));
    n.Status = Codigo(TagEl("Status"), TextToNfseStatusRPS);
    if (Grupo(TagEl("IdentificacaoRps"), 2)) {
        n.IdentificacaoRps.Numero = Texto(TagEl("Numero"));
        n.IdentificacaoRps.Serie = Texto(TagEl("Serie"));
        n.IdentificacaoRps.Tipo = Codigo(TagEl("Tipo"), TextToNfseTipoRPS);
    }
    LerPartesEL(TagEl("Servico"));
    return true;
}

} // namespace nfse
