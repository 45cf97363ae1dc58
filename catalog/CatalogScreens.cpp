/*
 * Builds the table that links a screen's class name to a callback that opens it. RegisterScreens
 * fills it in one pass and opens nothing itself; a form comes into being when its callback runs.
 * Each callback follows the same path: construct the form as a local, set the options it needs,
 * then block in ShowModal until the user closes it. The callbacks capture nothing and ignore the
 * main window they receive, so no state passes from one opening to the next.
 */
#include "catalog/CatalogScreens.h"

#include "catalog/AtualizaPrecoU.h"
#include "catalog/CadGrupospU.h"
#include "catalog/CadProdutosU.h"
#include "catalog/ConsultaPrecoU.h"
#include "catalog/cadBalancoEstoqueU.h"
#include "catalog/cadDepartamentoU.h"
#include "catalog/cadDeptoEstoqueU.h"
#include "catalog/cadEstoqueDeptoU.h"
#include "catalog/cadEtiquetaGondolaU.h"
#include "catalog/cadEtiquetaU.h"
#include "catalog/cadIngredientesU.h"
#include "catalog/cadLogProdutoU.h"
#include "catalog/cadPrecoPizzaU.h"
#include "catalog/cadProdutosBasicoU.h"
#include "catalog/cadPromocaoU.h"
#include "catalog/cadRecalcularCustoU.h"
#include "catalog/cadSaboresU.h"
#include "catalog/cadSubGrupoU.h"
#include "catalog/consultaValidadeU.h"
#include "catalog/filProdutosU.h"
#include "catalog/relPromocaoA4U.h"
#include "core/DadosU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"

namespace catalog {

void RegisterScreens()
{
    RegisterPosterLayouts();
    RegisterShelfLabel();
    // The string is the lookup key, so it has to match the caller's spelling letter for letter,
    // including the lower-case "c" some names have after the T. The form is a local with a null
    // owner: it is destroyed when the callback returns, and giving it an owner as well would add a
    // second claim on its lifetime.
    PrincipalScreens::Register(QStringLiteral("TcadEtiquetaF"), [](TprincipalF&) {
        TcadEtiquetaF form(nullptr);
        form.ShowModal();
    });
    PrincipalScreens::Register(QStringLiteral("TCadGrupospF"), [](TprincipalF&) {
        TCadGrupospF form(nullptr);
        // Options go in between construction and ShowModal, because ShowModal does not return
        // until the form has closed; a value set after it would come too late for this opening.
        form.InsertOnShow = true;
        form.StayOpenAfterSave = true;
        form.ShowModal();
    });
    PrincipalScreens::Register(QStringLiteral("TcadSubGrupoF"), [](TprincipalF&) {
        TcadSubGrupoF form(nullptr);
        // Set explicitly to -1 before the form is shown, as this entry has no group to hand over.
        form.CurrentGroupCode = -1;
        form.StayOpenAfterSave = true;
        form.ShowModal();
    });
    PrincipalScreens::Register(QStringLiteral("TCadProdutosBasicoF"), [](TprincipalF&) {
        TCadProdutosBasicoF form(nullptr);
        form.ShowModal();
    });
    // The vehicle dealers' product screen.
    PrincipalScreens::Register(QStringLiteral("TCadProdutosF"), [](TprincipalF&) {
        // Database and settings are left at their null defaults, so the user's rights and the
        // company's stock option come from the main data module.
        TCadProdutosF form(nullptr);
        form.ShowModal();
    });
    PrincipalScreens::Register(QStringLiteral("TConsultaPrecoF"), [](TprincipalF&) {
        TConsultaPrecoF form(nullptr);
        // The mode is set before SetCellSelection, and both before the modal loop starts; keep new
        // options in this same stretch.
        form.BrowseMode = true;
        form.SetCellSelection();
        form.ShowModal();
    });
    PrincipalScreens::Register(QStringLiteral("TcadDepartamentosF"), [](TprincipalF&) {
        TcadDepartamentosF form(nullptr);
        form.ShowModal();
    });
    // Product reports.
    PrincipalScreens::Register(QStringLiteral("TfilProdutosF"), [](TprincipalF&) {
        TfilProdutosF form(nullptr);
        form.ShowModal();
    });
    // Flavours
    PrincipalScreens::Register(QStringLiteral("TcadSaboresF"), [](TprincipalF&) {
        TcadSaboresF form(nullptr);
        form.ShowModal();
    });
    PrincipalScreens::Register(QStringLiteral("TcadPromocaoF"), [](TprincipalF&) {
        TcadPromocaoF form(nullptr);
        form.ShowModal();
    });
    // Price and cost updates
    PrincipalScreens::Register(QStringLiteral("TAtualizaPrecoF"), [](TprincipalF&) {
        TAtualizaPrecoF form(nullptr);
        form.ShowModal();
    });
    PrincipalScreens::Register(QStringLiteral("TcadRecalcularCustoF"), [](TprincipalF&) {
        TcadRecalcularCustoF form(nullptr);
        form.ShowModal();
    });
    PrincipalScreens::Register(QStringLiteral("TcadBalancoEstoqueF"), [](TprincipalF&) {
        TcadBalancoEstoqueF form(nullptr);
        form.ShowModal();
    });
    PrincipalScreens::Register(QStringLiteral("TcadLogProdutoF"), [](TprincipalF&) {
        TcadLogProdutoF form(nullptr);
        form.ShowModal();
    });
    PrincipalScreens::Register(QStringLiteral("TcadEstoqueDeptoF"), [](TprincipalF&) {
        TcadEstoqueDeptoF form(nullptr);
        form.ShowModal();
    });
    // Food-service prices, stock depots and the expiry list
    PrincipalScreens::Register(QStringLiteral("TcadPrecoPizzaF"), [](TprincipalF&) {
        TcadPrecoPizzaF form(nullptr);
        form.ShowModal();
    });
    PrincipalScreens::Register(QStringLiteral("TcadIngredientesF"), [](TprincipalF&) {
        TcadIngredientesF form(nullptr);
        form.ShowModal();
    });
    PrincipalScreens::Register(QStringLiteral("TcadDeptoEstoqueF"), [](TprincipalF&) {
        TcadDeptoEstoqueF form(nullptr);
        form.ShowModal();
    });
    PrincipalScreens::Register(QStringLiteral("TconsultaValidadeF"), [](TprincipalF&) {
        TconsultaValidadeF form(nullptr);
        form.ShowModal();
    });
}

} // namespace catalog
