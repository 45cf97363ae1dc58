-- The employee advances, complete: the posting date, the department, the bank part with its
-- brand and account, the tokens and whether the postings carry the amounts. MOTIVO keeps its
-- width; the employee and the department stay nullable, as the cash and bank movement screens
-- write advances without a department.
ALTER TABLE VALES ADD DT_CAIXA TIMESTAMP;
ALTER TABLE VALES ADD COD_DEPARTAMENTO INTEGER;
ALTER TABLE VALES ADD VL_CARTAO DOUBLE PRECISION;
ALTER TABLE VALES ADD BANDEIRA VARCHAR(60);
ALTER TABLE VALES ADD COD_CONTAS_EMPRESA INTEGER;
ALTER TABLE VALES ADD FICHAS DOUBLE PRECISION;
ALTER TABLE VALES ADD VALES_SEM_CAIXA VARCHAR(3);
-- A company cheque of a deleted advance stays, marked with who excluded it and when.
ALTER TABLE CHEQUES ADD USUARIO_EXCLUIU INTEGER;
ALTER TABLE CHEQUES ADD DTEXCLUSAO TIMESTAMP;
