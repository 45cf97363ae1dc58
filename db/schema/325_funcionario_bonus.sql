-- Employees who are companions ('S') earn bonus or tokens on items at the point of sale.
ALTER TABLE FUNCIONARIO ADD FUNC_BONUS CHAR(1);
