#pragma once
// The sale screens a test opened, closed as the program closes them: an edit of the screen's
// customer in progress cancelled first, and the line form, which lives as long as the program and
// is bound to the test's database, with them. Also the screen's header as the screen itself sees
// it: whether it is being edited, asked of the header's writer, and written through that writer,
// never through the header's dataset.

#include "platform/data/DBTables.h"
#include "sales/CadVendaCabecalhoEscrita.h"
#include "sales/CadVendaItemU.h"
#include "sales/CadVendaU.h"

#include <QString>
#include <QVariant>

#include <ostream>

namespace testsupport {

// The header as the screen's predicates see it.
enum class THeaderState { Closed, Shown, New, Altered };

inline void PrintTo(THeaderState s, std::ostream* os)
{
    static const char* const names[] = {"Closed", "Shown", "New", "Altered"};
    *os << names[int(s)];
}

inline THeaderState HeaderState(const TDataSet& header)
{
    if (!header.Active()) return THeaderState::Closed;
    if (CadVendaCabecalhoEscrita::Novo(header)) return THeaderState::New;
    if (CadVendaCabecalhoEscrita::Alterando(header)) return THeaderState::Altered;
    return THeaderState::Shown;
}
inline THeaderState HeaderState(const TcadVendaF& f) { return HeaderState(*f.tbClientes); }

// One header column written as the screen's code writes it (a null clears).
inline void WriteHeader(TDataSet& header, const QString& column, const QVariant& value)
{
    CadVendaCabecalhoEscrita::GravaColuna(header, column, value);
}
inline void WriteHeader(TDataSet& header, const char* column, const QVariant& value)
{
    WriteHeader(header, QString::fromLatin1(column), value);
}

// The header's edit given up, as the screen's cancel gives it up.
inline void GiveUpHeader(TDataSet& header) { CadVendaCabecalhoEscrita::Desiste(header); }

inline void CloseSaleScreens()
{
    if (cadVendaF) {
        if (cadVendaF->tbClientes->Active() && CadVendaCabecalhoEscrita::Editando(*cadVendaF->tbClientes))
            CadVendaCabecalhoEscrita::Desiste(*cadVendaF->tbClientes);
        delete cadVendaF;
        cadVendaF = nullptr;
    }
    delete CadVendaItemF;
    CadVendaItemF = nullptr;
}

} // namespace testsupport
