// Editor benchmarks come with the windows.
