"""Builds the suite's shared data folder (wire table, material files, core catalogues)."""
