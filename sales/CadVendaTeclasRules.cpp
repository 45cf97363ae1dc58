/*
 * Turns key presses and page changes of the document screen into decisions returned as plain
 * values, without touching a widget. The functions keep no state between calls, so the caller
 * passes in the screen's whole situation and carries out the answer. Tests run from the special
 * case to the general one and the first match returns, so their order is part of the key map.
 */
#include "sales/CadVendaTeclasRules.h"

#include "platform/vcl/Controls.h"
#include "sales/SaleBusinessFacts.h"

#include <iterator>

namespace CadVendaTeclas {

TTecla Tecla(const TEstado& e)
{
    const int key = e.Key;
    if (key == VK_ESCAPE || key == 0) return {e.Editando ? TComando::Nenhum : TComando::Fecha, key == VK_ESCAPE};
    if (key == VK_TAB && e.Ctrl) return {TComando::Aba, true};
    // Has to stand before the switch, where the same F2 starts a new document.
    if (key == VK_F2 && e.Editando) return {TComando::Item, true};
    if (key == VK_F4) {
        // Alt+F4 is not consumed, so the platform's own close key still works; F4 with the button
        // disabled passes on the same way.
        const bool save = e.SalvarHabilitado && !e.Alt;
        return {save ? TComando::Salvar : TComando::Nenhum, save};
    }
    // Either Ctrl: the platform does not tell the left one from the right one.
    if (e.Ctrl && (key == 'T' || key == 'M')) return {key == 'T' ? TComando::Cte : TComando::Mdfe, true};
    switch (key) {
    case VK_F2: return {TComando::Novo, true};
    case VK_F3: return {TComando::Alterar, true};
    case VK_F5: return {TComando::Cancelar, true};
    case VK_F6: return {TComando::Excluir, true};
    case VK_F7: return {TComando::Pesquisar, true};
    case VK_F8: return {TComando::ImpVenda, true};
    case VK_F9: return {TComando::ImpCupom, true};
    case VK_F10: return {TComando::Nfe, true};
    case VK_F11: return {TComando::Nfse, true};
    case VK_F12: return {TComando::Nfce, true};
    default: return {};
    }
}

bool AbreLista(int key) { return key == VK_NEXT || key == VK_DOWN; }

TSeletor Seletor(const TSeletorIn& in)
{
    const bool enter = in.Key == VK_RETURN, escape = in.Key == VK_ESCAPE;
    // Answered before the two edits are told apart, so Toma stays false here whatever name the
    // edit holds.
    if (AbreLista(in.Key)) return {in.ListaVazia ? TFoco::Cliente : TFoco::Grade};
    if (in.Fornecedor) {
        if (enter) return {in.GradeVisivel ? TFoco::Grade : TFoco::Data};
        return {escape ? TFoco::Cliente : TFoco::Fica};
    }
    TSeletor s{TFoco::Fica, in.NomeDaLista};
    if (enter) s.Foco = in.GradeVisivel ? TFoco::Grade : in.FornecedorVisivel ? TFoco::Fornecedor : TFoco::Data;
    else if (escape && !in.GradeVisivel) s.Foco = TFoco::Cfop;
    return s;
}

TAba Aba(int pagina, const QString& ramo)
{
    static const TFocoAba kFoco[] = {TFocoAba::Nenhum,    TFocoAba::Nenhum,       TFocoAba::Nenhum,
                                     TFocoAba::Celular,   TFocoAba::Veiculo,      TFocoAba::Nenhum,
                                     TFocoAba::Pagamento, TFocoAba::Referenciada, TFocoAba::PgtoNfe};
    TAba a;
    // kFoco is read by page position: page 6 gives Pagamento, and an index outside the table, such
    // as -1, keeps Nenhum. Moving a page means moving its entry.
    if (pagina >= 0 && pagina < int(std::size(kFoco))) a.Foco = kFoco[pagina];
    a.Colunas = SaleBusiness::FatosDoRamo(ramo).LinesByColumns && pagina == 1;
    return a;
}

} // namespace CadVendaTeclas
