/*
 * Hooks a production-screen opener and an employee picker into the program; both run later, when
 * called. RegisterScreens must run before a board is built, because the board's constructor
 * enables its two buttons only if the picker is already set.
 */
#include "services/laundry/LaundryScreens.h"

#include "catalog/cadProducaoU.h"
#include "core/DadosU.h"
#include "core/principalU.h"
#include "people/cadBuscaMotoristaU.h"
#include "platform/data/DBTables.h"
#include "services/laundry/cadProducaoLavanderiaU.h"

namespace LaundryScreens {

void RegisterScreens()
{
    PrincipalScreens::Register(QStringLiteral("TcadProducaoLavanderiaF"), [](TprincipalF&) {
        QString business;
        if (dadosF) {
            dadosF->PositionEmpresa();
            if (const TField* f = dadosF->qryEmpresa->FindField(QStringLiteral("EMPRESA_RAMOATIVIDADE")))
                business = f->AsString().trimmed().toUpper();
        }
        // A match also means dadosF exists, which the board's constructor dereferences when it
        // gets no database.
        if (business == QLatin1String("LAVANDERIA")) {
            TcadProducaoLavanderiaF form(nullptr);
            form.ShowModal();
        } else {
            TcadProducaoF form(nullptr);
            form.ShowModal();
        }
    });
    // The board stamps items with an employee picked here.
    TcadProducaoLavanderiaF::EmployeeLookup() = [](TDatabase* db) {
        TcadBuscaMotoristaF lookup(nullptr, db);
        lookup.EmployeesMode = true;
        lookup.ShowModal();
        return lookup.EmployeeCode;
    };
}

} // namespace LaundryScreens
