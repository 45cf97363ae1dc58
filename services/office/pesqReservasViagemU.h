#pragma once
// "Consulta de Reservas": every trip reservation, of one vehicle or all, current or old too, by
// departure or by vehicle; one taken goes to the reservation screen, and the list goes to a
// spreadsheet file.

#include "platform/rtl/DateUtils.h"
#include "platform/vcl/Forms.h"

#include <functional>

class TFlatEdit;

class TpesqReservasViagemF : public TForm {
public:
    // db: the database to read; the main data module's when null. The reservation taken is
    // Escolhida, loaded by the opener once the search has closed.
    explicit TpesqReservasViagemF(QWidget* owner, TDatabase* db = nullptr);
    ~TpesqReservasViagemF() override;

    std::function<rtl::TDateTime()> Now = [] { return rtl::Now(); };
    // Opens the file written (the desktop's handler unless a test sets it).
    std::function<bool(const QString& path)> OpenWorkbook;
    // The creation time written into the spreadsheet (0: the moment of saving).
    qint64 WorkbookCreated = 0;

    TFlatEdit* edtVeiculo;
    TCheckBox* cbTodos;   // "Todos Veículos"
    TCheckBox* cbAntigas; // "Mostrar reservas antigas"
    TCheckBox* cbOrdenar; // "Ordernar por Veículo"
    TButton* btnExportar; // "Exportar p/ Excel"
    TDBGrid* grdReservas;
    TQuery* qryReservas;
    TDataSource* dsReservas;
    int Veiculo = -1;
    int Escolhida = 0; // out: RESERVAVIAGEM_CODIGO of the reservation taken, 0 when none

    void Localiza();
    void Escolhe();
    // The list as a spreadsheet file: row 1 the fields' names, then the rows.
    bool ExportTo(const QString& path);
    void btnExportarClick(TObject* Sender);

private:
    TDatabase* db_;
    bool programando_ = false;
};
