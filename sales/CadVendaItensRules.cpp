/*
 * Answers the document screen's line questions from the values handed in, touching neither dataset
 * nor widget. Nothing is kept here between calls; the one piece of memory, in AvisaRegime, lives
 * in the caller's variable.
 */
#include "sales/CadVendaItensRules.h"

#include "core/Funcoes/FuncoesU.h"
#include "sales/CadVendaRules.h"
#include "sales/SaleBusinessFacts.h"

namespace CadVendaItensRules {

TAntesDeGravar AntesDeGravar(const TLinhaAoGravar& l)
{
    if (l.PeloForm) {
        // Comes before the focus and product tests, so a line sent back to the form's save is not
        // dropped here for lacking a product.
        if (!l.Salvando && l.BotaoSalvar != QStringLiteral("F4 - Salvar")) return TAntesDeGravar::PressionaSalvar;
        if (l.GradeComFoco && l.Ativa) return TAntesDeGravar::Descarta;
    }
    return l.Ativa && l.SemProduto ? TAntesDeGravar::Descarta : TAntesDeGravar::Grava;
}

TComandos Comandos(bool open, bool lines, bool lineForm)
{
    // Filled in the order Aberto, Incluir, Alterar, Excluir: an open document with the form but no
    // lines gives true, true, false, false.
    return {open, open && lineForm, open && lines && lineForm, open && lines};
}

TRecusa RecusaInclusao(const TInclusao& in)
{
    if (in.VendedorObrigatorio && in.FuncionarioHabilitado && in.Funcionario.trimmed().isEmpty())
        return {QStringLiteral("Favor escolher um funcionário!"), false};
    if (SaleBusiness::FatosDoRamo(in.Ramo).ValidityIsPickUp && in.EntradaSaida == CadVendaRules::Valor::Saida &&
        in.Orcamento == QLatin1String("N") && !CadVendaRules::CfopHasDigits(in.Retirada))
        return {QStringLiteral("Favor informar a data da retirada!"), true};
    return {};
}

bool FaltaComissionado(const QString& ramo, bool comissaoVisivel, bool perguntaQuemPagou, const QString& funcionario)
{
    return !SaleBusiness::FatosDoRamo(ramo).AsksNoCommissioned && comissaoVisivel && perguntaQuemPagou &&
           funcionario.trimmed().isEmpty();
}

bool AvisaRegime(int& avisadoDe, int document)
{
    // Only the last document told is remembered: 7, 7, 8, 7 answers true, false, true, true.
    if (avisadoDe == document && document != 0) return false;
    avisadoDe = document;
    return true;
}

std::optional<QString> ChaveImportacao(const QString& typed)
{
    if (typed.trimmed().isEmpty()) return std::nullopt;
    const QString digits = FuncoesU::OnlyDigits(typed);
    if (!FuncoesU::IsValidAccessKey(digits)) return std::nullopt;
    return digits;
}

bool TeclaDoNumero(QChar key)
{
    const ushort c = key.unicode();
    return key.isDigit() || c == 8 || c == 22;
}

bool PercentualDigitado(const QString& text)
{
    // "2,5" becomes "2.5" and passes; "1.234,5" becomes "1.234.5", which does not convert, reads 0
    // and fails.
    return text.trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble() > 0;
}

} // namespace CadVendaItensRules
