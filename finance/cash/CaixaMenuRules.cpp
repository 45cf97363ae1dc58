/*
 * Turns plain values such as the row count, the chosen account and the user's rights into menu
 * states, keypad requests and double click targets. CashMenu and BankMenu start with everything
 * disabled and switch entries on, while the captions come from tables indexed by the same enums.
 * The keypad functions answer nullopt when no keypad is needed. Nothing is remembered between
 * calls, so a caller asks again when the listing, the current row or the rights change.
 */
#include "finance/cash/CaixaMenuRules.h"

namespace CaixaMenuRules {

namespace {

// A missing key, 0 and a negative number all count as no link.
bool Positive(const std::optional<int>& v) { return v.value_or(0) > 0; }

} // namespace

const TCashEntryInfo& CashEntry(TCashEntry e)
{
    // TCashEntry indexes these rows, so a new entry needs its row at the same position or the
    // captions shift.
    static const TCashEntryInfo entries[cCashCount] = {
        {"Lançar &Entrada", "Ctrl+E"},
        {"Lançar &Saída", "Ctrl+S"},
        {"&Alterar Lançamento", "Ctrl+A"},
        {"&Depositar em conta", "Ctrl+D"},
        {"Transferência entre Usuários", "Ctrl+T"},
        {"&Excluir", "Del"},
    };
    return entries[e];
}

const TCashEntryInfo& BankEntry(TBankEntry e)
{
    static const TCashEntryInfo entries[bBankCount] = {
        {"Lançar &Entrada", "Ctrl+E"},
        {"Lançar &Saída", "Ctrl+S"},
        {"Alterar Data", "Ctrl+D"},
        {"&Alterar Lançamento", "Ctrl+A"},
        {"&Tranferir para Caixa (Sacar)", "Ctrl+C"},
        {"Transferência entre usuários", "Ctrl+T"},
        {"&Transferência entre contas", "Ctrl+R"},
        {"&Excluir/Extornar", "Del"},
    };
    return entries[e];
}

TCashMenu CashMenu(bool listOpen, int rows, const CaixaConsoleRules::TLinha* current, const TRights& r)
{
    TCashMenu m;
    m.Enabled[cTransfUsuarios] = listOpen;
    if (rows > 0) {
        for (TCashEntry e : {cEntrada, cSaida, cAlterar, cExcluir}) m.Enabled[e] = true;
        m.Enabled[cDepositar] = true;
    } else {
        // An empty listing still takes new postings.
        m.Enabled[cEntrada] = m.Enabled[cSaida] = m.Enabled[cDepositar] = listOpen;
    }
    // Comes after the row count branch because it takes back what that branch enabled.
    if (current && current->Tipo == QLatin1String("A PRAZO")) m.Enabled[cAlterar] = m.Enabled[cExcluir] = false;
    // Locked does not depend on Enabled: without CaixaManual an entry can be both, and EntryKeypad
    // then names the right to ask for.
    m.Locked[cEntrada] = m.Locked[cSaida] = !r.CaixaManual;
    m.Locked[cAlterar] = m.Locked[cExcluir] = !r.MovCaixa;
    return m;
}

TBankMenu BankMenu(int accountIndex, bool userChosen, int rows)
{
    TBankMenu m;
    m.Enabled[bAlterarData] = true;
    if (accountIndex < 0) return m;
    m.Enabled[bEntrada] = m.Enabled[bSaida] = m.Enabled[bTransfContas] = true;
    // Index 0 covers all accounts, and a withdrawal needs one: index 0 with 5 rows enables
    // bAlterar but not bSacar.
    m.Enabled[bSacar] = accountIndex > 0;
    m.Enabled[bTransfUsuarios] = userChosen;
    m.Enabled[bAlterar] = m.Enabled[bExcluir] = rows > 0;
    return m;
}

std::optional<TKeypad> EntryKeypad(const TRights& r, bool saida)
{
    // DoisAdm outweighs the user's own right, so with both flags set the keypad still asks for
    // SUPERVISOR.
    if (r.CaixaManual && !r.DoisAdm) return std::nullopt;
    return TKeypad{r.DoisAdm ? QStringLiteral("SUPERVISOR") : QStringLiteral("USUARIOS_CAIXAMANUAL"),
                   saida ? QStringLiteral("SAÍDA MANUAL CAIXA") : QStringLiteral("ENTRADA MANUAL CAIXA")};
}

std::optional<TKeypad> AlterKeypad(const TRights& r)
{
    if (r.MovCaixa) return std::nullopt;
    return TKeypad{QStringLiteral("MOV_CAIXA"), QStringLiteral("EXCLUIR MOV.CAIXA")};
}

std::optional<TKeypad> ExclusionKeypad(const TRights& r)
{
    if (r.MovCaixa && !r.DoisAdm) return std::nullopt;
    return TKeypad{r.DoisAdm ? QStringLiteral("SUPERVISOR") : QStringLiteral("MOV_CAIXA"),
                   QStringLiteral("EXCLUIR MOV.CAIXA")};
}

TRoute CashDoubleClick(const CaixaConsoleRules::TLinha& l, bool serviceOrder, bool alterEnabled)
{
    // Tested before alterEnabled, so a sale opens even where alteration is disabled. With
    // CdContasPagar 8 and NotaFiscal 120 the row falls through to the tests below.
    if (!Positive(l.CdContasPagar) && Positive(l.NotaFiscal))
        return serviceOrder ? TRoute::OrdemServico : TRoute::Venda;
    if (!alterEnabled) return TRoute::Nada;
    if (Positive(l.PgtoCodigo)) return TRoute::Pagar;
    if (Positive(l.RectoCodigo)) return TRoute::Receber;
    return TRoute::Alterar;
}

TRoute BankDoubleClick(std::optional<int> pgto, std::optional<int> recto, std::optional<int> notaFiscal,
                       bool serviceOrder, int rows)
{
    // Payment and settlement win over the sale here: pgto 5 with notaFiscal 120 leads to Pagar.
    if (Positive(pgto)) return TRoute::Pagar;
    if (Positive(recto)) return TRoute::Receber;
    if (Positive(notaFiscal)) return serviceOrder ? TRoute::OrdemServico : TRoute::Venda;
    return rows > 0 ? TRoute::Alterar : TRoute::Nada;
}

} // namespace CaixaMenuRules
