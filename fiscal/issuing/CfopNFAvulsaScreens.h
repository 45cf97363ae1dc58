#pragma once
// The CFOP register and search and the paper invoice, as the main program offers them: "Tabela
// CFOP" of the main window, the CFOP searches of the document screen, its item form and the
// company register, and "Imprimir Nota Fiscal A1" of the document screen's print menu.

class ISaleScreen;

// Registers "TcadCFOPF", "TPesqCfopF", the company register's CFOP lookup and "TcadNF_EmissorF"
// (the paper invoice's issue dialog and print).
void RegisterCfopAndPaperInvoice();

// "Imprimir Nota Fiscal A1" of the document on show: the proposed number and date in the issue
// dialog, the sale row written with the typed number, then the invoice in the preview. Leaving
// the dialog without OK writes and prints nothing; a number another sale holds is refused.
void PrintPaperInvoice(ISaleScreen& sale);
